// The termination request and the policy a program takes it by.
#include "common/platform/termination_state.h"

// Keeps the first termination request and decides when it is thrown. Under interruptLesson it
// waits for the next key read or a change of policy; under finishFirst the clock starts at once.
// Later signals only test that clock and never restart it.
void TerminationState::setPolicy(SignalPolicy policy, std::int64_t now)
{
    policy_ = policy;
    if (signal_ && !finishingSince_ && policy != SignalPolicy::interruptLesson)
        finishingSince_ = now;
}

void TerminationState::arrive(int signal, std::int64_t now)
{
    if (signal_) {
        checkDeadline(now);
        return;
    }
    signal_ = signal;
    switch (policy_) {
    case SignalPolicy::endAtOnce:
        throw TerminationRequest { signal };
    case SignalPolicy::interruptLesson:
        break;
    case SignalPolicy::finishFirst:
        finishingSince_ = now;
        break;
    }
}

void TerminationState::inherit(int signal, std::int64_t now)
{
    signal_ = signal;
    finishingSince_ = now;
}

void TerminationState::beforeKeyRead(std::int64_t now)
{
    checkDeadline(now);
    if (signal_ && !finishingSince_) {
        finishingSince_ = now;
        policy_ = SignalPolicy::finishFirst;
        throw TerminationRequest { *signal_ };
    }
}

void TerminationState::checkDeadline(std::int64_t now) const
{
    // Exactly 1000000 microseconds after the start still passes; 1000001 throws.
    if (signal_ && finishingSince_ && now - *finishingSince_ > finishingMicros)
        throw TerminationRequest { *signal_ };
}

// How a program takes a termination request (SIGINT, SIGTERM, SIGHUP, or
// Ctrl+C in a window too small to use). At most screens the program ends at
// the next wait. During a lesson the next key read ends the lesson as a
// confirmed quit does, so that `desk` records its lines; while a sitting is
// being recorded the work in hand is finished first. A program finishing
// its work in this way gets no keys, its waits return at once, and after a
// second it is ended whatever it is doing.
#pragma once

#include <cstdint>
#include <optional>

// The program is to end with the terminal restored. Thrown from the
// backend's waits; caught at the top of the program.
struct TerminationRequest {
    int signal;
};

enum class SignalPolicy {
    endAtOnce,       // the next wait ends the program
    interruptLesson, // the next key read ends the lesson; the rest is finished
    finishFirst,     // the work in hand is finished, then the program ends
};

class TerminationState {
public:
    // How long a program may take to finish once it was asked to end.
    static constexpr std::int64_t finishingMicros = 1000000;

    // A request kept for a lesson starts finishing once the lesson is left.
    void setPolicy(SignalPolicy policy, std::int64_t now);
    SignalPolicy policy() const { return policy_; }

    // A request arrived at `now`: thrown at once, or kept to be finished.
    void arrive(int signal, std::int64_t now);
    // A request the previous program was finishing when it handed on.
    void inherit(int signal, std::int64_t now);
    // Before a key is read: an interrupted lesson ends here, once.
    void beforeKeyRead(std::int64_t now);
    // At every wait: finishing that takes too long ends the program.
    void checkDeadline(std::int64_t now) const;

    bool ending() const { return signal_.has_value(); }
    std::optional<int> signal() const { return signal_; }

private:
    SignalPolicy policy_ = SignalPolicy::endAtOnce;
    std::optional<int> signal_;
    std::optional<std::int64_t> finishingSince_;
};

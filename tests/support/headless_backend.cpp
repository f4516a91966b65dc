// The headless backend's virtual clock and key script.
#include "tests/support/headless_backend.h"

#include <algorithm>

// Runs a test on simulated time, with scripted keys and a scheduled signal, so no wait takes real
// time. Keys are queued in time order; waitKeyUntil moves the clock towards the next one and
// takeKey removes it once due. Waits and sleeps throw ScenarioEnd when they reach the scenario's
// end.
HeadlessBackend::HeadlessBackend(std::int64_t start)
    : wallStart_(start)
{
}

std::int64_t HeadlessBackend::monotonicMicros() { return now_; }

std::int64_t HeadlessBackend::localWallMicros()
{
    // Each reading costs 10 microseconds, so a loop that polls the wall clock still sees time
    // pass.
    now_ += 10;
    return wallStart_ + now_;
}

bool HeadlessBackend::takeSignalBy(std::int64_t until)
{
    // A signal later than `until` stays pending; one already overdue arrives at the present time,
    // as the clock must not run back.
    if (signalAt_ && signalAt_->at <= until) {
        now_ = std::max(now_, signalAt_->at);
        int signal = signalAt_->signal;
        signalAt_.reset();
        termination.arrive(signal, now_);
    }
    termination.checkDeadline(now_);
    return termination.ending();
}

void HeadlessBackend::checkSignals() { takeSignalBy(now_); }

std::int64_t HeadlessBackend::pausedMicros()
{
    std::int64_t paused = 0;
    for (const Pause& p : pauses_)
        paused += std::clamp<std::int64_t>(now_ - p.at, 0, p.length);
    return paused;
}

std::optional<RawKey> HeadlessBackend::takeKey()
{
    // Signals go first: once the program is ending, a due key stays in the script.
    takeSignalBy(now_);
    termination.beforeKeyRead(now_);
    if (termination.ending())
        return std::nullopt;
    if (script_.empty() || script_.front().at > now_)
        return std::nullopt;
    RawKey key = script_.front().key;
    script_.pop_front();
    return key;
}

bool HeadlessBackend::waitKeyUntil(std::int64_t deadline)
{
    if (script_.empty() && !signalAt_ && feed_)
        feed_();
    // The signal search stops at the next key. With a key at 200, a signal at 300 and a deadline
    // of 500, the wait ends at 200 and the signal stays pending.
    std::int64_t nextKey = script_.empty() ? deadline : std::min(deadline, script_.front().at);
    takeSignalBy(std::max(now_, nextKey));
    termination.beforeKeyRead(now_);
    if (termination.ending())
        return false;
    // With no key left the scenario still runs on to a signal due.
    if (script_.empty() && signalAt_) {
        now_ = std::max(now_, deadline);
        return false;
    }
    if (!script_.empty()) {
        if (script_.front().at <= now_)
            return true;
        std::int64_t until = std::min(deadline, script_.front().at);
        // An end at the same moment as a key not yet due wins, and the key is not delivered.
        if (endAt_ && *endAt_ <= until) {
            now_ = std::max(now_, *endAt_);
            throw ScenarioEnd {};
        }
        now_ = std::max(now_, until);
        return script_.front().at <= now_;
    }
    // With no key, signal or end left, nothing could stop a waiting loop, so the scenario ends
    // here.
    if (!endAt_)
        throw ScenarioEnd {};
    if (*endAt_ <= deadline) {
        now_ = std::max(now_, *endAt_);
        throw ScenarioEnd {};
    }
    now_ = std::max(now_, deadline);
    return false;
}

void HeadlessBackend::sleepUntil(std::int64_t deadline)
{
    // When ending, the sleep is cut short and the clock does not go on to the deadline.
    if (takeSignalBy(deadline))
        return;
    if (endAt_ && *endAt_ <= deadline) {
        now_ = std::max(now_, *endAt_);
        throw ScenarioEnd {};
    }
    now_ = std::max(now_, deadline);
}

void HeadlessBackend::present(const ScreenBuffer& screen)
{
    ++presents_;
    lastScreen_ = screen;
}

std::int64_t HeadlessBackend::lastScriptTime() const { return script_.empty() ? now_ : std::max(now_, script_.back().at); }

void HeadlessBackend::keyAt(std::int64_t at, RawKey key)
{
    // upper_bound places a key after those with the same time, so they keep the order they were
    // added in.
    auto pos = std::upper_bound(script_.begin(), script_.end(), at, [](std::int64_t t, const Scripted& s) { return t < s.at; });
    script_.insert(pos, { at, key });
}

void HeadlessBackend::key(RawKey k, std::int64_t gap) { keyAt(lastScriptTime() + gap, k); }

void HeadlessBackend::type(std::string_view text, std::int64_t gap)
{
    for (char c : text)
        key(charKey(c), gap);
}

void HeadlessBackend::scan(int code, std::int64_t gap) { key(scanKey(code), gap); }

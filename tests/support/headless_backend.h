// The headless backend for tests: a virtual clock, scripted keys that carry
// the virtual time at which they arrive, and a captured screen.
//
// A poll or a sleep moves the clock by exactly its length; every reading of
// the wall clock moves it by 10 microseconds, so a loop that waits for the
// clock to change ends. A program that waits for a key when the script is
// empty ends the scenario (ScenarioEnd is thrown and caught by the runner).
#pragma once

#include "common/platform/backend.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

struct ScenarioEnd {};

class HeadlessBackend final : public Backend {
public:
    // The virtual wall clock starts at this local time (default 2026-12-20
    // 10:00:00.00).
    explicit HeadlessBackend(std::int64_t startLocalWallMicros = defaultStart);
    static constexpr std::int64_t defaultStart = 1797760800LL * 1000000; // 2026-12-20 10:00:00

    std::int64_t monotonicMicros() override;
    std::int64_t localWallMicros() override;
    std::optional<RawKey> takeKey() override;
    bool waitKeyUntil(std::int64_t deadlineMicros) override;
    void sleepUntil(std::int64_t deadlineMicros) override;
    void present(const ScreenBuffer& screen) override;
    void checkSignals() override;
    std::int64_t pausedMicros() override;

    // Script: keys arriving at a virtual time (monotonic micros). Keys added
    // without a time arrive `gapMicros` after the previous one (or now).
    void keyAt(std::int64_t atMicros, RawKey key);
    void key(RawKey key, std::int64_t gapMicros = 100000);
    void type(std::string_view text, std::int64_t gapMicros = 100000); // characters
    void scan(int scanCode, std::int64_t gapMicros = 100000);          // extended key
    // End the scenario at this time even if a wait or a sleep is still
    // running.
    void endAt(std::int64_t atMicros) { endAt_ = atMicros; }
    // A termination signal arrives at this time (taken at the first wait or
    // key read from then on).
    void signalAt(std::int64_t atMicros, int signal) { signalAt_ = { atMicros, signal }; }
    // The program cannot be used from `atMicros` for `lengthMicros` (the
    // window too small, or the program suspended).
    void pauseAt(std::int64_t atMicros, std::int64_t lengthMicros) { pauses_.push_back({ atMicros, lengthMicros }); }

    // Called when a program waits for a key and the script is empty: it may
    // script more keys (or a signal) from what the screen shows; when it
    // scripts nothing the scenario ends as usual.
    void whenScriptRunsOut(std::function<void()> feed) { feed_ = std::move(feed); }

    std::int64_t nowMicros() const { return now_; }
    void advance(std::int64_t micros) { now_ += micros; }
    std::size_t pendingKeys() const { return script_.size(); }
    // The time of the last scripted key (or now).
    std::int64_t scriptEnd() const { return lastScriptTime(); }
    int presentCount() const { return presents_; }
    const ScreenBuffer& lastPresented() const { return lastScreen_; }

private:
    struct Scripted {
        std::int64_t at;
        RawKey key;
    };
    std::int64_t lastScriptTime() const;
    // Moves the clock to a signal due by `until` and takes it; true when
    // the program is ending.
    bool takeSignalBy(std::int64_t until);

    struct DueSignal {
        std::int64_t at;
        int signal;
    };
    std::optional<DueSignal> signalAt_;
    struct Pause {
        std::int64_t at;
        std::int64_t length;
    };
    std::vector<Pause> pauses_;
    std::int64_t now_ = 0;
    std::int64_t wallStart_;
    std::deque<Scripted> script_;
    std::function<void()> feed_;
    std::optional<std::int64_t> endAt_;
    int presents_ = 0;
    ScreenBuffer lastScreen_ {};
};

// Keys for scripts, as the keyboard sends them.
constexpr RawKey charKey(char c) { return { static_cast<std::uint8_t>(c), 0 }; }
constexpr RawKey scanKey(int code) { return { 0, static_cast<std::uint8_t>(code) }; }
namespace keys {
constexpr RawKey enter = charKey(13);
constexpr RawKey esc = charKey(27);
constexpr RawKey backspace = charKey(8);
constexpr RawKey tab = charKey(9);
constexpr RawKey ctrlC = ctrlCKey;
constexpr RawKey f(int n) { return scanKey(58 + n); }        // F1..F10
constexpr RawKey shiftF(int n) { return scanKey(83 + n); }   // Shift+F1..F10
constexpr RawKey ctrlF(int n) { return scanKey(93 + n); }    // Ctrl+F1..F10
constexpr RawKey altF(int n) { return scanKey(103 + n); }    // Alt+F1..F10
constexpr RawKey home = scanKey(71), up = scanKey(72), pgUp = scanKey(73), left = scanKey(75), right = scanKey(77),
                 end = scanKey(79), down = scanKey(80), pgDn = scanKey(81), ins = scanKey(82), del = scanKey(83);
} // namespace keys

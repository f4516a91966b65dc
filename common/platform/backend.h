// The services a backend gives the platform layer: time, keys, and showing
// the screen. The terminal backend serves users; the headless backend runs a
// virtual clock and scripted keys for tests.
#pragma once

#include "common/screen/screen_buffer.h"
#include "common/platform/termination_state.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

// One key as the keyboard delivers it: a character (ch != 0), or an
// extended key (ch == 0) with its scan code.
struct RawKey {
    std::uint8_t ch = 0;
    std::uint8_t scan = 0;
    friend bool operator==(const RawKey&, const RawKey&) = default;
};

// Ctrl+C: the programs read it as the quit key F7 (its scan code); the
// character says it was Ctrl+C, which also quits where F7 only ends a field.
inline constexpr RawKey ctrlCKey { 3, 65 };
// A character typed that the tutor cannot take (outside printable ASCII,
// such as an accented letter): every reader ignores it, and the field
// editor says so.
inline constexpr RawKey refusedCharacterKey { 0, 255 };

// A deadline that never comes: a wait for it ends with a key or a signal.
inline constexpr std::int64_t noDeadline = std::numeric_limits<std::int64_t>::max();

class Backend {
public:
    virtual ~Backend() = default;

    // Monotonic time in microseconds.
    virtual std::int64_t monotonicMicros() = 0;
    // Local wall-clock time in microseconds since 1970-01-01 00:00 local
    // time (that is, already shifted by the time zone).
    virtual std::int64_t localWallMicros() = 0;

    // Takes one pending key without waiting.
    virtual std::optional<RawKey> takeKey() = 0;
    // Sleeps until a key is pending or the monotonic deadline is reached;
    // true when a key is pending. Never busy-waits.
    virtual bool waitKeyUntil(std::int64_t deadlineMicros) = 0;
    // Sleeps until the monotonic deadline; keys typed meanwhile stay queued.
    virtual void sleepUntil(std::int64_t deadlineMicros) = 0;

    // Brings the visible screen up to date with the grid.
    virtual void present(const ScreenBuffer& screen) = 0;

    // Takes the signals that arrived without waiting (a loop that runs
    // long calls it, so a termination request is never ignored).
    virtual void checkSignals() { }
    // Monotonic microseconds during which the program could not be used:
    // the window too small for the screen, or the program suspended.
    virtual std::int64_t pausedMicros() { return 0; }

    // The termination request and how the program takes it.
    TerminationState termination;
};

// The platform the programs run on: console, keyboard, clock, files,
// printer, memory and random numbers, over one backend.
#pragma once

#include "common/platform/backend.h"
#include "common/screen/console.h"
#include "common/text/file_error.h"
#include "common/os/files.h"
#include "common/platform/memory.h"
#include "common/platform/random.h"

#include <array>
#include <cstdint>
#include <string>

// The window-size request of a run: the size the terminal was asked to
// take and its size before (rows, columns); all 0 while none was made.
struct WindowSizeRequest {
    std::uint16_t askedRows = 0;
    std::uint16_t askedColumns = 0;
    std::uint16_t formerRows = 0;
    std::uint16_t formerColumns = 0;
    bool made() const { return askedRows != 0; }
    friend bool operator==(const WindowSizeRequest&, const WindowSizeRequest&) = default;
};

// What the platform carries across a hand-off besides the screen.
struct PlatformState {
    std::int64_t clockOffsetMicros = 0;       // set date and time, relative to the machine's clock
    std::array<std::uint8_t, 256> terminalModes {}; // the terminal's modes before the tutor started
    std::uint16_t terminalModesSize = 0;      // 0 = not recorded
    WindowSizeRequest windowRequest;          // asked once in a run, given back at the end
};

// Length of one delay-loop iteration and of one key poll.
constexpr double delayIterationMicros = 472.5;
constexpr std::int64_t pollMicros = 20000;

class Platform {
public:
    Platform(Backend& backend, Files& files, Printer& printer);

    Console console;
    Backend& backend;
    Files& files;
    Printer& printer;
    Memory memory;
    Random random;
    PlatformState state;
    // Start without the start-up measurement (QUILLDECK_QUICK_START=1): it
    // finds a factor of 1 on every machine, so coach takes its result as given.
    bool quickStart = false;

    // Keyboard: one key without waiting as the programs see it: "" for none,
    // one character, or a zero and the scan code. A character that cannot
    // be taken is skipped, unless `refused` asks for it: then it comes as
    // the one character refusedCharacter, which no field takes.
    enum class Refused { skipped, given };
    static constexpr char refusedCharacter = '\xFF';
    std::string inkey(Refused refused = Refused::skipped);
    // The last key inkey gave was Ctrl+C (given as F7).
    bool lastKeyWasCtrlC() const { return lastCtrlC_; }
    // Shows the screen, then sleeps until a key is pending or the monotonic
    // deadline passes; true when a key is pending.
    bool waitKeyUntil(std::int64_t deadlineMicros);
    // Shows the screen and sleeps for the given time.
    void sleepMicros(std::int64_t micros);
    std::int64_t now() { return backend.monotonicMicros(); }
    // Monotonic time without the paused time: what a lesson counts.
    std::int64_t activeNow() { return backend.monotonicMicros() - backend.pausedMicros(); }
    // The program was asked to end and is finishing what it must.
    bool ending() const { return backend.termination.ending(); }
    void setSignalPolicy(SignalPolicy policy) { backend.termination.setPolicy(policy, backend.monotonicMicros()); }
    void present() { backend.present(console.buffer()); }

    // Clock: the time of day (hour, minute, second, hundredths), the date
    // as MM-DD-YYYY and the time as HH:MM:SS, all with the offset applied.
    std::array<std::uint8_t, 4> timeOfDay();
    std::string dateText();
    std::string timeText();
    // Setting checks the text (MM-DD-YYYY or M-D-YY with - or /; HH:MM or
    // HH:MM:SS) and moves the offset; a malformed text gives error 5.
    FileStatus setDate(std::string_view text);
    FileStatus setTime(std::string_view text);

private:
    std::int64_t localMicros();
    bool lastCtrlC_ = false;
};

// The floors: `cat` in raw mode on the same pseudo-terminal (an echo, a
// burst, a program waiting, its memory and CPU), `cat` showing the bytes of
// a screen, and a bare exec.
#include "runs.h"
#include "typing.h"

#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

constexpr int typedKeys = 200;
constexpr int burstKeys = 500;

// `cat` with the terminal in raw mode, no echo: every byte typed comes back
// as it is.
PtyChild rawCat()
{
    // READY is printed only after stty has succeeded, so a caller that waits for it never types
    // into a terminal still in line mode. `exec` puts cat in the shell's place, so the CPU time
    // and memory read for the child are cat's.
    return PtyChild("/bin/sh", {}, { "-c", "stty raw -echo && printf READY && exec cat" });
}

// Where the `index`th character `cat` echoes lands, the first after READY.
int rowOf(int index) { return (index + 5) / 80 + 1; }
// READY fills the first five cells, so index 0 lands in row 1, column 6, and index 75 wraps to row
// 2, column 1.
int columnOf(int index) { return (index + 5) % 80 + 1; }

} // namespace

CatRound catRound(bool measureIdle)
{
    CatRound round;
    {
        PtyChild cat = rawCat();
        if (!cat.waitForText("READY", 1, 5s))
            throw std::runtime_error("cat did not start");
        if (measureIdle)
            round.wakes = wakesPerSecond(cat);
        // Read after the start and the idle wait, so that only the typing is charged.
        std::int64_t cpuBefore = cat.cpuNanos();
        for (int i = 0; i < typedKeys; ++i) {
            char key = static_cast<char>('a' + i % 26);
            int row = rowOf(i), column = columnOf(i);
            if (!typeKey(cat, key, [&](const VtScreen& s) { return s.at(row, column) == static_cast<char32_t>(key); }, round.typing))
                throw std::runtime_error("cat did not echo");
        }
        // Nanoseconds to milliseconds, then scaled to 100 keys: 40 ms over 200 keys gives 20.
        round.cpuPer100KeysMillis = static_cast<double>(cat.cpuNanos() - cpuBefore) / 1e6 * 100 / typedKeys;
        round.peakKb = static_cast<double>(cat.peakResidentKb());
    }
    PtyChild cat = rawCat();
    if (!cat.waitForText("READY", 1, 5s))
        throw std::runtime_error("cat did not start");
    cat.settle(50ms);
    std::string burst;
    // The filler runs from a to y only, so the closing z is unique. Finding it at index 499, row
    // 7, column 25, shows that no key before it was dropped, since a loss would shift it left.
    for (int i = 0; i + 1 < burstKeys; ++i)
        burst += static_cast<char>('a' + i % 25);
    burst += 'z';
    auto start = PtyChild::Clock::now();
    cat.write(burst);
    int row = rowOf(burstKeys - 1), column = columnOf(burstKeys - 1);
    if (!cat.waitUntil([&](const VtScreen& s) { return s.at(row, column) == U'z'; }, 5s))
        throw std::runtime_error("cat lost keys of a burst");
    round.burstMillis = secondsSince(start) * 1e3;
    return round;
}

double catShowsMillis(const std::string& shown)
{
    char pattern[] = "/tmp/quilldeck-floor-XXXXXX";
    int fd = mkstemp(pattern);
    if (fd < 0 || write(fd, shown.data(), shown.size()) != static_cast<ssize_t>(shown.size()))
        throw std::runtime_error("cannot write the screen's bytes");
    close(fd);
    // The goal screen is worked out before the clock starts, so the modelling of it is not timed.
    VtScreen expected(25, 80);
    expected.feed(shown);
    auto start = PtyChild::Clock::now();
    PtyChild cat("/bin/cat", {}, { pattern });
    bool same = cat.waitUntil([&](const VtScreen& s) {
        for (int row = 1; row <= 25; ++row)
            if (s.row(row) != expected.row(row))
                return false;
        return true;
    }, 5s);
    double millis = secondsSince(start) * 1e3;
    // Removed before the outcome is checked, so the file is gone whether or not the screen
    // matched.
    unlink(pattern);
    if (!same)
        throw std::runtime_error("cat did not show the screen");
    return millis;
}

namespace {

double execChainSeconds(int hops)
{
    auto start = PtyChild::Clock::now();
    PtyChild chain(QUILLDECK_EXEC_FLOOR_PATH, {}, { std::to_string(hops) });
    if (chain.waitExit() != 0 || !chain.screen().shows("EXEC DONE"))
        throw std::runtime_error("the exec chain did not complete");
    return secondsSince(start);
}

} // namespace

double execHopMillis()
{
    constexpr int hops = 20;
    // A run without hops costs the start, the output and the exit. Taking it off leaves the hops
    // alone: 10 ms alone and 30 ms with 20 hops make 1 ms each.
    double alone = execChainSeconds(0);
    return (execChainSeconds(hops) - alone) / hops * 1e3;
}

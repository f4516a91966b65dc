// Which terminal modes a hand-off may put back: only those of the
// terminal's own line that read lines, echo and take signals.
#include "common/terminal/terminal_modes.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

termios shellModes()
{
    termios t {};
    t.c_iflag = ICRNL | IXON | BRKINT;
    t.c_oflag = OPOST | ONLCR;
    t.c_cflag = CS8 | CREAD;
    t.c_lflag = ICANON | ISIG | IEXTEN | ECHO | ECHOE | ECHOK;
    cfsetispeed(&t, B38400);
    cfsetospeed(&t, B38400);
    return t;
}

} // namespace

TEST(TerminalModes, OnlyTheLinesOwnCookedModesArePutBack)
{
    const termios current = shellModes();
    using Forge = void (*)(termios&);
    const std::pair<const char*, Forge> forged[] = {
        { "no line reading", [](termios& t) { t.c_lflag &= ~ICANON; } },
        { "no echo", [](termios& t) { t.c_lflag &= ~ECHO; } },
        { "no signals", [](termios& t) { t.c_lflag &= ~ISIG; } },
        { "no output processing", [](termios& t) { t.c_oflag &= ~OPOST; } },
        { "seven bits", [](termios& t) { t.c_cflag = (t.c_cflag & ~CSIZE) | CS7; } },
        { "another speed", [](termios& t) { cfsetospeed(&t, B300); } },
    };
    EXPECT_TRUE(terminalModes::saneFor(current, current));
    for (const auto& [what, forge] : forged) {
        termios carried = current;
        forge(carried);
        EXPECT_FALSE(terminalModes::saneFor(carried, current)) << what;
    }
    // A terminal a program left raw is recorded cooked.
    termios raw = current;
    raw.c_lflag &= ~(ICANON | ISIG | IEXTEN | ECHO);
    raw.c_iflag &= ~(ICRNL | IXON);
    EXPECT_TRUE(terminalModes::saneFor(terminalModes::cooked(raw), current));
}

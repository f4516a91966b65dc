// Saving and restoring the terminal's modes through the platform state.
#include "common/terminal/terminal_modes.h"

#include "common/os/termination_signals.h"

#include <cstring>
#include <unistd.h>

namespace terminalModes {

// Keeps a termios as raw bytes in the platform state, with terminalModesSize telling whether it is
// there: 0 means nothing recorded, and restore and giveToLastResort act only on exactly
// sizeof(termios). recordIfMissing fills the record once and leaves an existing one alone. Judging
// the contents is left to carriedModesSane, as restore checks the size alone.
static_assert(sizeof(termios) <= sizeof(PlatformState {}.terminalModes));

termios cooked(termios modes)
{
    modes.c_lflag |= ICANON | ISIG | IEXTEN | ECHO | ECHOE | ECHOK;
    modes.c_iflag |= ICRNL | IXON | BRKINT;
    modes.c_oflag |= OPOST | ONLCR;
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    return modes;
}

bool saneFor(const termios& carried, const termios& current)
{
    // Comparing with the whole mask demands all three flags together; a non-zero test would accept
    // ECHO alone.
    return carried.c_cflag == current.c_cflag && cfgetispeed(&carried) == cfgetispeed(&current)
        && cfgetospeed(&carried) == cfgetospeed(&current) && (carried.c_lflag & (ICANON | ECHO | ISIG)) == (ICANON | ECHO | ISIG)
        && (carried.c_oflag & OPOST) != 0;
}

bool carriedModesSane(const PlatformState& state)
{
    if (state.terminalModesSize == 0)
        return true;
    termios current {};
    if (tcgetattr(STDIN_FILENO, &current) != 0)
        return true; // no terminal: nothing is put back
    // Tested after tcgetattr, so without a terminal even a record of another size passes.
    if (state.terminalModesSize != sizeof(termios))
        return false;
    termios carried {};
    std::memcpy(&carried, state.terminalModes.data(), sizeof carried);
    return saneFor(carried, current);
}

void recordIfMissing(PlatformState& state)
{
    if (state.terminalModesSize != 0)
        return;
    termios modes {};
    if (tcgetattr(STDIN_FILENO, &modes) != 0)
        return;
    // Cleared ICANON marks raw modes; recorded as they are, they would be what restore puts back.
    if ((modes.c_lflag & ICANON) == 0)
        modes = cooked(modes);
    std::memcpy(state.terminalModes.data(), &modes, sizeof modes);
    state.terminalModesSize = sizeof modes;
}

void restore(const PlatformState& state)
{
    // Modes recorded by a build with another layout are not applied.
    if (state.terminalModesSize != sizeof(termios))
        return;
    termios modes {};
    std::memcpy(&modes, state.terminalModes.data(), sizeof modes);
    // TCSADRAIN lets output already written go out under the old modes first, and keeps unread
    // input.
    tcsetattr(STDIN_FILENO, TCSADRAIN, &modes);
}

} // namespace terminalModes

namespace terminalModes {

void giveToLastResort(const PlatformState& state)
{
    if (state.terminalModesSize != sizeof(termios))
        return;
    termios modes {};
    std::memcpy(&modes, state.terminalModes.data(), sizeof modes);
    terminationSignals::setUserModes(modes);
}

} // namespace terminalModes

// Saving and restoring the terminal's modes through the platform state.
#include "common/platform/terminal/terminal_modes.h"

#include "common/platform/terminal/termination_signals.h"

#include <cstring>
#include <termios.h>
#include <unistd.h>

namespace terminalModes {

static_assert(sizeof(termios) <= sizeof(PlatformState {}.terminalModes));

void recordIfMissing(PlatformState& state)
{
    if (state.terminalModesSize != 0)
        return;
    termios modes {};
    if (tcgetattr(STDIN_FILENO, &modes) != 0)
        return;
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

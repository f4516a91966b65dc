// The terminal's modes as the user had them before the tutor started. The
// first program records them; they travel in the platform state, so the
// program that ends the tutor restores them whatever ran before it.
#pragma once

#include "common/platform/platform.h"

#include <termios.h>

namespace terminalModes {

// Records the modes of standard input unless the state carries them. Modes
// that do not read lines (a program before this one left the terminal in
// its own raw modes) are recorded cooked, so the end gives a usable
// terminal back.
void recordIfMissing(PlatformState& state);
// True when the modes a hand-off carries may be put back on standard
// input: none at all, or modes of this terminal's line (its settings and
// speeds) that read lines, echo and take signals, as a shell leaves them.
bool carriedModesSane(const PlatformState& state);
// The same judgement of `carried` against the terminal's `current` modes.
bool saneFor(const termios& carried, const termios& current);
// `modes` with line reading, echo, signals and output processing on.
termios cooked(termios modes);
// Puts the recorded modes back; nothing when none were recorded.
void restore(const PlatformState& state);
// Hands the recorded modes to the last resort and to suspension.
void giveToLastResort(const PlatformState& state);

} // namespace terminalModes

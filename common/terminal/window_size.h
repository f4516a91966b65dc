// The window-size request: a terminal window smaller than the screen is
// asked, once in a run, to grow to it (xterm's CSI 8 ; rows ; columns t,
// which VTE terminals, Konsole, kitty and iTerm2 know as well), and is
// given its former size back when the tutor ends, unless it was resized
// since.
#pragma once

#include "common/platform/platform.h"

#include <string>

namespace windowSize {

// The request for a window of `rows` x `columns`: each side that is short
// of the screen's grown to it, the other kept.
WindowSizeRequest requestFor(int rows, int columns);
// The bytes that ask the terminal to take a size.
std::string sequence(int rows, int columns);
// None, or a request as requestFor makes it: a carried request that is
// neither did not come from the tutor.
bool consistent(const WindowSizeRequest& request);
// The window, now `rows` x `columns`, is given its former size back: a
// request was made, and the window has the size asked for.
bool givesBack(const WindowSizeRequest& request, int rows, int columns);

} // namespace windowSize

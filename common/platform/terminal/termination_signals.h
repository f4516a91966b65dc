// Signals seen by a program on the terminal. SIGINT, SIGTERM and SIGHUP end
// the program with the terminal restored; SIGWINCH reports a new terminal
// size. Handlers only write the signal's number into a pipe, which the
// backend's wait watches, so the work is done outside the handler.
#pragma once

#include <optional>

namespace terminationSignals {

// Installs the handlers once per process (before the terminal is set up, so
// the terminal library leaves these signals to us) and unblocks them.
void install();
// The pipe's read end, for poll().
int pipeFd();
// Takes one signal number from the pipe without waiting.
std::optional<int> take();
// While blocked, a signal stays pending across exec and reaches the next
// program's handlers once it unblocks them.
void block();
void unblock();

} // namespace terminationSignals

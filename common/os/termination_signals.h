// Signals seen by a program on the terminal. SIGINT, SIGTERM, SIGHUP,
// SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2 and a SIGALRM sent by another process
// ask the program to end with the terminal restored; SIGWINCH reports a new
// terminal size; SIGTSTP asks it to suspend and SIGCONT says it runs again.
// Handlers only write the signal's number into a pipe, which the backend's
// wait watches, so the work is done outside the handler.
//
// The last resort: a program that has not ended 1.5 s after a
// termination request (stuck in a loop or a system call) is ended from the
// alarm's handler, which puts the user's terminal modes back and leaves the
// terminal's full-screen mode first.
#pragma once

#include <optional>
#include <string_view>
#include <termios.h>

namespace terminationSignals {

// The signals that end the tutor (above).
bool isTermination(int signal);

// From a termination request to the last resort: after the second a
// program has to finish its work in hand (a sitting being recorded).
constexpr long lastResortMicros = 1500000;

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

// What the last resort and a suspension restore: the user's modes, and the
// bytes that take the terminal out of full-screen mode (at most 127).
void setUserModes(const termios& modes);
void setResetSequence(std::string_view bytes);
// Puts the user's modes back now (before a suspension).
void restoreUserModes();
// Arms the last resort for `signal` (a program that carries on a request
// from the one before); disarm before handing on.
void armLastResort(int signal);
void disarmLastResort();

// Stops the process group as Ctrl+Z in a shell does; returns once it is
// continued (at once when no shell can continue it).
void stopProcessGroup();

} // namespace terminationSignals

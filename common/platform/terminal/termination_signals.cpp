// The self-pipe of the termination and resize signals.
#include "common/platform/terminal/termination_signals.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace terminationSignals {

namespace {

// Turns signals into bytes in a non-blocking pipe: the handler writes a signal's number, and
// take() reads it back later in ordinary code. Until install() has made the pipe, both ends are -1
// and take() returns nothing. block() and unblock() cover the same four signals that get handlers.
constexpr std::array handledSignals { SIGINT, SIGTERM, SIGHUP, SIGWINCH };

int readEnd = -1;
int writeEnd = -1;

void onSignal(int signal)
{
    // write() may change errno while the interrupted code is about to test it.
    int savedErrno = errno;
    unsigned char code = static_cast<unsigned char>(signal);
    // A full pipe already holds enough to wake the reader.
    [[maybe_unused]] ssize_t written = write(writeEnd, &code, 1);
    errno = savedErrno;
}

sigset_t handledSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (int s : handledSignals)
        sigaddset(&set, s);
    return set;
}

} // namespace

void install()
{
    if (readEnd < 0) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        readEnd = fds[0];
        writeEnd = fds[1];
        // Handlers come after both ends are stored, so onSignal never writes to descriptor -1.
        struct sigaction action {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int s : handledSignals)
            sigaction(s, &action, nullptr);
    }
    unblock();
}

int pipeFd() { return readEnd; }

std::optional<int> take()
{
    if (readEnd < 0)
        return std::nullopt;
    unsigned char code = 0;
    if (read(readEnd, &code, 1) == 1)
        return code;
    return std::nullopt;
}

void block()
{
    sigset_t set = handledSet();
    sigprocmask(SIG_BLOCK, &set, nullptr);
}

void unblock()
{
    sigset_t set = handledSet();
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

} // namespace terminationSignals

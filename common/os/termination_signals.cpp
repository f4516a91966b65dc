// The self-pipe of the termination, resize and job-control signals, and the
// last resort that ends a program which does not respond.
#include "common/os/termination_signals.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/time.h>
#include <unistd.h>

namespace terminationSignals {

namespace {

// Every signal whose default would end the program, SIGALRM included (the
// last resort tells its own timer from one sent by another process).
constexpr std::array endingSignals { SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM };
constexpr std::array handledSignals { SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM,
    SIGWINCH, SIGTSTP, SIGCONT };

} // namespace

bool isTermination(int signal) { return std::find(endingSignals.begin(), endingSignals.end(), signal) != endingSignals.end(); }

namespace {

int readEnd = -1;
int writeEnd = -1;

// State the alarm's handler reads; written before the alarm is armed.
volatile sig_atomic_t requestedSignal = 0;
termios userModes {};
volatile sig_atomic_t haveUserModes = 0;
char resetBytes[128] {};
volatile sig_atomic_t resetLength = 0;

// Arms (or, with 0, disarms) the real-time timer whose SIGALRM is the last
// resort; setitimer is a plain system call, safe in a handler.
void setLastResortTimer(long micros)
{
    itimerval timer {};
    timer.it_value.tv_sec = micros / 1000000;
    timer.it_value.tv_usec = micros % 1000000;
    setitimer(ITIMER_REAL, &timer, nullptr);
}

void onSignal(int signal)
{
    int savedErrno = errno;
    if (isTermination(signal) && requestedSignal == 0) {
        requestedSignal = signal;
        setLastResortTimer(lastResortMicros);
    }
    unsigned char code = static_cast<unsigned char>(signal);
    // A full pipe already holds enough to wake the reader.
    [[maybe_unused]] ssize_t written = write(writeEnd, &code, 1);
    errno = savedErrno;
}

// The program did not end in time: give the terminal back and end here.
// A SIGALRM sent by a process (not the timer's) is a termination request.
void onAlarm(int signal, siginfo_t* info, void*)
{
    if (info != nullptr && info->si_code <= 0) {
        onSignal(signal);
        return;
    }
    if (requestedSignal == 0)
        return;
    if (resetLength > 0)
        [[maybe_unused]] ssize_t written = write(STDOUT_FILENO, resetBytes, static_cast<std::size_t>(resetLength));
    if (haveUserModes)
        tcsetattr(STDIN_FILENO, TCSANOW, &userModes);
    _exit(128 + requestedSignal);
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
        struct sigaction action {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int s : handledSignals)
            if (s != SIGALRM)
                sigaction(s, &action, nullptr);
        struct sigaction alarmAction {};
        alarmAction.sa_sigaction = onAlarm;
        sigemptyset(&alarmAction.sa_mask);
        alarmAction.sa_flags = SA_SIGINFO;
        sigaction(SIGALRM, &alarmAction, nullptr);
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

void setUserModes(const termios& modes)
{
    haveUserModes = 0;
    userModes = modes;
    haveUserModes = 1;
}

void setResetSequence(std::string_view bytes)
{
    resetLength = 0;
    std::size_t length = std::min(bytes.size(), sizeof resetBytes - 1);
    std::memcpy(resetBytes, bytes.data(), length);
    resetLength = static_cast<sig_atomic_t>(length);
}

void restoreUserModes()
{
    if (haveUserModes)
        tcsetattr(STDIN_FILENO, TCSADRAIN, &userModes);
}

void armLastResort(int signal)
{
    requestedSignal = signal;
    setLastResortTimer(lastResortMicros);
}

void disarmLastResort()
{
    setLastResortTimer(0);
    requestedSignal = 0;
}

void stopProcessGroup()
{
    struct sigaction stop {};
    struct sigaction ours {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTSTP, &stop, &ours);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    kill(0, SIGTSTP);
    sigaction(SIGTSTP, &ours, nullptr);
}

} // namespace terminationSignals

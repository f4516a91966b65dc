// Printing to a device file or through the lp spooler.
#include "common/os/device_printer.h"
#include "common/text/cp437.h"
#include "common/os/posix_io.h"
#include "common/os/termination_signals.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <algorithm>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {

// A printer fault is a device error, except for the faults a program tells
// apart: a full disk and a refused permission.
int printerNumber(int number)
{
    return number == fileError::diskFull || number == fileError::permissionDenied ? number : fileError::deviceIo;
}

} // namespace

// The error of an errno met while printing: the device is named in it; the
// spooler's pipe has no name.
FileError DevicePrinter::failure(int err) const
{
    FileError error = errorFromErrno(err, spooler_ ? std::string() : where_);
    error.number = printerNumber(error.number);
    return error;
}

namespace {

std::string findProgram(const std::string& searchPath, const std::string& name)
{
    std::size_t start = 0;
    while (start <= searchPath.size()) {
        std::size_t end = searchPath.find(':', start);
        if (end == std::string::npos)
            end = searchPath.size();
        std::string dir = searchPath.substr(start, end - start);
        std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
        struct stat st {};
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

std::int64_t monotonicNow()
{
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

// A FIFO opened without waiting has no reader yet (ENXIO): a reader is
// given the bounded time to come.
bool isFifo(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// Blocks SIGPIPE while a write runs, so that a reader that went away makes
// the write fail (EPIPE) instead of ending the tutor; a SIGPIPE the write
// raised is taken back.
class SigpipeBlocked {
public:
    SigpipeBlocked()
    {
        sigemptyset(&pipeSignal_);
        sigaddset(&pipeSignal_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        wasPending_ = sigismember(&pending, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal_, &oldMask_);
    }
    ~SigpipeBlocked()
    {
        if (!wasPending_) {
            const timespec noWait {};
            while (sigtimedwait(&pipeSignal_, nullptr, &noWait) < 0 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &oldMask_, nullptr);
    }
    SigpipeBlocked(const SigpipeBlocked&) = delete;
    SigpipeBlocked& operator=(const SigpipeBlocked&) = delete;

private:
    sigset_t pipeSignal_;
    sigset_t oldMask_;
    bool wasPending_ = false;
};

// Steps of the waits that have no descriptor to watch: a FIFO's reader to
// come, lp to end.
constexpr std::int64_t retryStepMicros = 50000;

} // namespace

DevicePrinter::DevicePrinter(bool spooler, std::string where, PrinterWait wait)
    : spooler_(spooler)
    , where_(std::move(where))
    , wait_(wait)
{
}

DevicePrinter DevicePrinter::toDevice(std::string path, PrinterWait wait) { return DevicePrinter(false, std::move(path), wait); }
DevicePrinter DevicePrinter::toSpooler(std::string searchPath, PrinterWait wait)
{
    return DevicePrinter(true, std::move(searchPath), wait);
}

DevicePrinter::DevicePrinter(DevicePrinter&& other) noexcept
    : spooler_(other.spooler_)
    , where_(std::move(other.where_))
    , wait_(other.wait_)
    , stalled_(other.stalled_)
    , fd_(std::exchange(other.fd_, -1))
    , child_(std::exchange(other.child_, -1))
{
}

DevicePrinter::~DevicePrinter() { close(); }

FileStatus DevicePrinter::open()
{
    if (fd_ >= 0)
        return {};
    stalled_ = false;
    return spooler_ ? openSpooler() : openDevice();
}

bool DevicePrinter::waitWritable(int fd, std::int64_t deadline)
{
    const int wake = wait_.wakeFd ? *wait_.wakeFd : terminationSignals::pipeFd();
    for (;;) {
        std::int64_t now = monotonicNow();
        if (now >= deadline)
            return false;
        std::int64_t until = fd >= 0 ? deadline : std::min(deadline, now + retryStepMicros);
        // poll() leaves out the entries whose descriptor is negative.
        pollfd fds[2] = { { fd, POLLOUT, 0 }, { wake, POLLIN, 0 } };
        int n = ::poll(fds, 2, static_cast<int>((until - now + 999) / 1000));
        if (n < 0 && errno != EINTR)
            return false;
        if (fds[1].revents != 0)
            return false; // a signal came: it is obeyed before anything else
        if (fd >= 0 && fds[0].revents != 0)
            return true;
        if (fd < 0 && monotonicNow() >= until)
            return until < deadline;
    }
}

FileStatus DevicePrinter::openDevice()
{
    // Never waits in open(): a FIFO without a reader, or a line without
    // carrier, would hold it for ever. A terminal named here does not
    // become the tutor's controlling terminal.
    const std::int64_t deadline = monotonicNow() + wait_.acceptMicros;
    for (;;) {
        fd_ = ::open(where_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
        if (fd_ >= 0)
            return {};
        int err = errno;
        if (err == EINTR)
            continue;
        if (err != ENXIO || !isFifo(where_))
            return std::unexpected(failure(err));
        if (!waitWritable(-1, deadline))
            return std::unexpected(fileError::deviceTimeout);
    }
}

FileStatus DevicePrinter::openSpooler()
{
    std::string lp = findProgram(where_, "lp");
    if (lp.empty())
        return std::unexpected(fileError::deviceIo);
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return std::unexpected(failure(errno));
    // Our end only: lp reads as it always does.
    ::fcntl(pipeEnds[1], F_SETFL, ::fcntl(pipeEnds[1], F_GETFL) | O_NONBLOCK);

    // lp reads the pipe; its messages ("request id is ...") must not reach
    // the screen, so its output goes nowhere.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    char* const argv[] = { const_cast<char*>("lp"), nullptr };
    pid_t pid = -1;
    int failure = ::posix_spawn(&pid, lp.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[0]);
    if (failure != 0) {
        ::close(pipeEnds[1]);
        return std::unexpected(fileError::deviceIo);
    }
    fd_ = pipeEnds[1];
    child_ = pid;
    return {};
}

FileStatus DevicePrinter::write(std::string_view bytes)
{
    if (fd_ < 0)
        return std::unexpected(fileError::deviceIo);
    SigpipeBlocked blocked;
    return spooler_ ? writeBounded(cp437ToUtf8(bytes)) : writeBounded(bytes);
}

// Writes every byte; the device has the bounded time to take each part.
FileStatus DevicePrinter::writeBounded(std::string_view bytes)
{
    std::int64_t deadline = monotonicNow() + wait_.acceptMicros;
    while (!bytes.empty()) {
        ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            deadline = monotonicNow() + wait_.acceptMicros;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return std::unexpected(failure(errno));
        if (!waitWritable(fd_, deadline)) {
            stalled_ = true;
            return std::unexpected(fileError::deviceTimeout);
        }
    }
    return {};
}

FileStatus DevicePrinter::close()
{
    FileStatus status;
    if (fd_ >= 0) {
        // A terminal line that took nothing would hold close() until its
        // output drained: what is queued is dropped.
        if (stalled_ && ::isatty(fd_))
            ::tcflush(fd_, TCOFLUSH);
        if (::close(fd_) != 0 && errno != EINTR)
            status = std::unexpected(failure(errno));
    }
    fd_ = -1;
    stalled_ = false;
    if (child_ > 0)
        endSpooler(status);
    return status;
}

// lp ends once it has read the closed pipe; it failed if it says so. One
// that does not end within the bounded time, or while a signal waits, is
// ended.
void DevicePrinter::endSpooler(FileStatus& status)
{
    const std::int64_t deadline = monotonicNow() + wait_.acceptMicros;
    int wstatus = 0;
    for (;;) {
        pid_t got = ::waitpid(child_, &wstatus, WNOHANG);
        if (got == child_)
            break;
        if (got < 0 && errno != EINTR) {
            wstatus = -1;
            break;
        }
        if (got == 0 && !waitWritable(-1, deadline)) {
            ::kill(child_, SIGKILL);
            while (::waitpid(child_, &wstatus, 0) < 0 && errno == EINTR) {
            }
            if (status)
                status = std::unexpected(fileError::deviceTimeout);
            child_ = -1;
            return;
        }
    }
    if (status && !(WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0))
        status = std::unexpected(fileError::deviceIo);
    child_ = -1;
}

std::unique_ptr<Printer> printerFromEnvironment()
{
    if (const char* device = std::getenv("QUILLDECK_PRINTER"); device && *device)
        return std::make_unique<DevicePrinter>(DevicePrinter::toDevice(device));
    const char* path = std::getenv("PATH");
    return std::make_unique<DevicePrinter>(DevicePrinter::toSpooler(path ? path : "/usr/bin:/bin"));
}

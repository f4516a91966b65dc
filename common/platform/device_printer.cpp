// Printing to a device file or through the lp spooler.
#include "common/platform/device_printer.h"
#include "common/platform/cp437.h"
#include "common/platform/posix_io.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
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

int printerError(int err) { return printerNumber(errorFromErrno(err)); }

// Tries the directories from left to right and returns the first match; an empty result becomes a
// device error in openSpooler.
std::string findProgram(const std::string& searchPath, const std::string& name)
{
    std::size_t start = 0;
    // The test is <= so that an empty entry after a trailing colon is tried too: for "/usr/bin:"
    // start reaches 9, the size, and the current directory is searched before start becomes 10.
    while (start <= searchPath.size()) {
        std::size_t end = searchPath.find(':', start);
        if (end == std::string::npos)
            end = searchPath.size();
        std::string dir = searchPath.substr(start, end - start);
        std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
        struct stat st {};
        // A directory can pass the X_OK check as well, so the candidate must also be a regular
        // file.
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

// Writes to a pipe whose reader may have gone: the SIGPIPE that would end
// the tutor is blocked and taken back, so the failure is only an error.
FileStatus writeWithoutSigpipe(int fd, std::string_view bytes)
{
    sigset_t pipeSignal, oldMask, pending;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigpending(&pending);
    // A SIGPIPE already pending before the write is not ours to take back, so it is left alone.
    bool wasPending = sigismember(&pending, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &oldMask);
    FileStatus status = writeAll(fd, bytes);
    // With a zero timeout sigtimedwait removes the SIGPIPE of the failed write, or returns at once
    // when there is none. This must come before the old mask is restored, which could deliver the
    // signal.
    if (!status && !wasPending) {
        const timespec noWait {};
        while (sigtimedwait(&pipeSignal, nullptr, &noWait) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &oldMask, nullptr);
    return status;
}

} // namespace

DevicePrinter::DevicePrinter(bool spooler, std::string where)
    : spooler_(spooler)
    , where_(std::move(where))
{
}

DevicePrinter DevicePrinter::toDevice(std::string path) { return DevicePrinter(false, std::move(path)); }
DevicePrinter DevicePrinter::toSpooler(std::string searchPath) { return DevicePrinter(true, std::move(searchPath)); }

// The source keeps -1 for both, so its destructor neither closes the descriptor nor waits for the
// child that now belong to the new object.
DevicePrinter::DevicePrinter(DevicePrinter&& other) noexcept
    : spooler_(other.spooler_)
    , where_(std::move(other.where_))
    , fd_(std::exchange(other.fd_, -1))
    , child_(std::exchange(other.child_, -1))
{
}

// The status is dropped here; a caller that needs to know whether the job went through must call
// close itself.
DevicePrinter::~DevicePrinter() { close(); }

FileStatus DevicePrinter::open()
{
    if (fd_ >= 0)
        return {};
    if (spooler_)
        return openSpooler();
    fd_ = ::open(where_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0)
        return std::unexpected(printerError(errno));
    return {};
}

FileStatus DevicePrinter::openSpooler()
{
    std::string lp = findProgram(where_, "lp");
    if (lp.empty())
        return std::unexpected(fileError::deviceIo);
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return std::unexpected(printerError(errno));

    // lp reads the pipe; its messages ("request id is ...") must not reach
    // the screen, so its output goes nowhere.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // Standard error copies standard output, so /dev/null must be opened first.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    // No descriptor above 2 reaches lp; a copy of the pipe's write end there would keep lp from
    // seeing the end of its input.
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
    // The members are set after the spawn has succeeded, so a failed open leaves nothing for close
    // to close or wait for.
    fd_ = pipeEnds[1];
    child_ = pid;
    return {};
}

FileStatus DevicePrinter::write(std::string_view bytes)
{
    if (fd_ < 0)
        return std::unexpected(fileError::deviceIo);
    auto status = spooler_ ? writeWithoutSigpipe(fd_, cp437ToUtf8(bytes)) : writeAll(fd_, bytes);
    if (!status)
        return std::unexpected(printerNumber(status.error()));
    return {};
}

FileStatus DevicePrinter::close()
{
    FileStatus status;
    // The pipe is closed before the wait below: lp reads until the end of its input, so waiting
    // first could block for good.
    if (fd_ >= 0 && ::close(fd_) != 0)
        status = std::unexpected(printerError(errno));
    fd_ = -1;
    if (child_ > 0) {
        // lp ends once it has read the closed pipe; it failed if it says so.
        int wstatus = 0;
        while (::waitpid(child_, &wstatus, 0) < 0 && errno == EINTR) {
        }
        // An error from closing the pipe is kept over lp's own; death by a signal counts as a
        // failure too, as WIFEXITED is then false.
        if (status && !(WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0))
            status = std::unexpected(fileError::deviceIo);
        child_ = -1;
    }
    return status;
}

std::unique_ptr<Printer> printerFromEnvironment()
{
    // A variable that is set but empty counts as unset.
    if (const char* device = std::getenv("QUILLDECK_PRINTER"); device && *device)
        return std::make_unique<DevicePrinter>(DevicePrinter::toDevice(device));
    const char* path = std::getenv("PATH");
    return std::make_unique<DevicePrinter>(DevicePrinter::toSpooler(path ? path : "/usr/bin:/bin"));
}

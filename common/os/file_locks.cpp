// The directory lock (flock) and the lesson locks (open-file-description
// byte locks, which survive exec and are not shared with the flock).
#include "common/os/file_locks.h"
#include "common/os/posix_io.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

// Keeps tutors that share a learner directory apart by means of two lock files, whose contents do
// not matter. In both cases the lock lives as long as an open descriptor: a DirectoryLock owns its
// own, while the lesson lock keeps one per process in heldFd and publishes its number in the
// environment. A program started in mid-lesson must call adoptFromEnvironment() before the other
// lesson functions, since heldFd starts at -1.
std::string lockPath(const std::string& dir, std::string_view name) { return dir + "/" + std::string(name); }

// The file is opened for writing because fcntl() grants a write lock only on such a descriptor.
// Without `closeOnExec` the descriptor, and the lock on it, passes to the next program.
FileResult<int> openLockFile(const std::string& dir, std::string_view name, bool closeOnExec)
{
    std::string path = lockPath(dir, name);
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | (closeOnExec ? O_CLOEXEC : 0), privateFileMode);
    if (fd < 0)
        return std::unexpected(openError(errno, path));
    return fd;
}

constexpr auto lockPoll = std::chrono::milliseconds(10);

} // namespace

DirectoryLock::DirectoryLock(DirectoryLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1))
{
}

DirectoryLock& DirectoryLock::operator=(DirectoryLock&& other) noexcept
{
    // Without this test a self-move would close the descriptor and lose the lock.
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

DirectoryLock::~DirectoryLock() { release(); }

void DirectoryLock::release()
{
    if (fd_ >= 0)
        ::close(std::exchange(fd_, -1));
}

LockResult DirectoryLock::take(const std::string& dir, std::chrono::milliseconds patience)
{
    auto fd = QD_TRY(openLockFile(dir, directoryLockName, true));
    DirectoryLock lock;
    // Owned by `lock` from here on, so each failing return below closes it.
    lock.fd_ = fd;
    auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        // flock() has no timeout, hence the polling. Even a patience of zero gets one attempt.
        if (::flock(lock.fd_, LOCK_EX | LOCK_NB) == 0)
            return lock;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return std::unexpected(errorFromErrno(errno, lockPath(dir, directoryLockName)));
        if (std::chrono::steady_clock::now() >= deadline)
            return std::unexpected(LockFailure::heldElsewhere());
        std::this_thread::sleep_for(lockPoll);
    }
}

namespace lessonLock {

namespace {

int heldFd = -1;

// The byte of the lessons file that stands for a learner file: a hash of
// its name without regard to case.
off_t lockOffset(std::string_view learnerFile)
{
    std::uint64_t h = 1469598103934665603ull;
    for (char ch : learnerFile) {
        h ^= static_cast<unsigned char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
        h *= 1099511628211ull;
    }
    // The shift keeps the offset below 2^62, so it is never negative as a 64-bit off_t. Names
    // differing only in case share a byte, and so would two names whose hashes collide. The byte
    // may lie past the end of the file, which locking allows.
    return static_cast<off_t>(h >> 2);
}

struct flock byteLock(short type, std::string_view learnerFile)
{
    // Zeroing matters: the F_OFD_ commands require l_pid to be 0.
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = lockOffset(learnerFile);
    lock.l_len = 1;
    return lock;
}

} // namespace

FileResult<bool> take(const std::string& dir, std::string_view learnerFile)
{
    // The old lock is gone even when taking the new one then fails.
    release();
    auto fd = QD_TRY(openLockFile(dir, lessonLockName, false));
    struct flock lock = byteLock(F_WRLCK, learnerFile);
    if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        // Saved before close() can change errno.
        int err = errno;
        ::close(fd);
        if (err == EAGAIN || err == EACCES)
            return false;
        return std::unexpected(errorFromErrno(err, lockPath(dir, lessonLockName)));
    }
    heldFd = fd;
    ::setenv(variable, std::to_string(heldFd).c_str(), 1);
    return true;
}

FileResult<bool> isFree(const std::string& dir, std::string_view learnerFile)
{
    auto fd = QD_TRY(openLockFile(dir, lessonLockName, true));
    struct flock lock = byteLock(F_WRLCK, learnerFile);
    // F_OFD_GETLK takes no lock: it sets l_type to F_UNLCK if the lock could be placed, else
    // overwrites `lock` with the one in the way.
    int result = ::fcntl(fd, F_OFD_GETLK, &lock);
    int err = errno;
    bool free = result == 0 && lock.l_type == F_UNLCK;
    if (result == 0 && !free && heldFd >= 0) {
        // The lock found may be this process's own.
        struct flock own = byteLock(F_WRLCK, learnerFile);
        // Locks belong to the open file description, so this process's own lock blocks the fresh
        // descriptor but not heldFd.
        free = ::fcntl(heldFd, F_OFD_GETLK, &own) == 0 && own.l_type == F_UNLCK;
    }
    ::close(fd);
    if (result != 0)
        return std::unexpected(errorFromErrno(err, lockPath(dir, lessonLockName)));
    return free;
}

bool held() { return heldFd >= 0; }

void release()
{
    // The lock goes only when the last copy of the descriptor is closed, including one a child
    // process inherited.
    if (heldFd >= 0)
        ::close(std::exchange(heldFd, -1));
    ::unsetenv(variable);
}

void adoptFromEnvironment()
{
    const char* text = std::getenv(variable);
    if (text == nullptr)
        return;
    char* end = nullptr;
    // Text such as "7x" or "2" is refused, and the variable is then removed so that later programs
    // do not inherit it.
    long fd = std::strtol(text, &end, 10);
    // Only a descriptor that is open and not one of the standard three.
    if (end != text && *end == '\0' && fd > 2 && fd < 65536 && ::fcntl(static_cast<int>(fd), F_GETFD) >= 0) {
        heldFd = static_cast<int>(fd);
        return;
    }
    ::unsetenv(variable);
}

} // namespace lessonLock

// Descriptor I/O loops and the errno to error-number table.
#include "common/os/posix_io.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Turns errno values into classic error numbers through one table, and wraps write and pread in
// loops that carry on after interrupted or partial calls. The bounded read is the base: the
// whole-file read repeats it chunk by chunk, and the regular-file read picks one of the two after
// checking what it has opened. Failures come back as values holding the errno and the path.
struct ErrnoNumber {
    int err;
    int number;
};

constexpr std::array errnoNumbers {
    ErrnoNumber { ENOENT, fileError::fileNotFound },
    ErrnoNumber { ENOTDIR, fileError::pathNotFound },
    ErrnoNumber { ENOSPC, fileError::diskFull },
    ErrnoNumber { EDQUOT, fileError::diskFull },
    ErrnoNumber { EFBIG, fileError::diskFull },
    ErrnoNumber { EACCES, fileError::permissionDenied },
    ErrnoNumber { EPERM, fileError::permissionDenied },
    ErrnoNumber { EROFS, fileError::permissionDenied },
    ErrnoNumber { EISDIR, fileError::permissionDenied },
    ErrnoNumber { ETXTBSY, fileError::permissionDenied },
    ErrnoNumber { EMFILE, fileError::tooManyFiles },
    ErrnoNumber { ENFILE, fileError::tooManyFiles },
    ErrnoNumber { ENAMETOOLONG, fileError::badFileName },
    ErrnoNumber { EEXIST, fileError::fileAlreadyExists },
    ErrnoNumber { EIO, fileError::deviceIo },
    ErrnoNumber { ELOOP, fileError::deviceIo }, // a symlink where a file is written
};

} // namespace

int errorNumberOf(int err)
{
    for (const auto& entry : errnoNumbers)
        if (entry.err == err)
            return entry.number;
    // An errno the table lacks, such as EINVAL, counts as a device error.
    return fileError::deviceIo;
}

FileError errorFromErrno(int err, std::string path) { return { errorNumberOf(err), err, std::move(path) }; }

FileError openError(int err, std::string path)
{
    return { err == ENOENT ? fileError::pathNotFound : errorNumberOf(err), err, std::move(path) };
}

FileStatus writeAll(int fd, std::string_view bytes, const std::string& path)
{
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return std::unexpected(errorFromErrno(errno, path));
        }
        // A short write leaves the rest for the next turn: if 4 of 10 bytes are taken, the last 6
        // are tried again.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

FileResult<std::string> readAt(int fd, std::size_t size, std::int64_t offset, const std::string& path)
{
    std::string bytes(size, '\0');
    std::size_t got = 0;
    while (got < size) {
        // Both the buffer position and the file offset move on by what has been read so far; pread
        // leaves the descriptor's own position alone.
        ssize_t n = ::pread(fd, bytes.data() + got, size - got, static_cast<off_t>(offset) + static_cast<off_t>(got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return std::unexpected(errorFromErrno(errno, path));
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    // Cuts off the zero fill that was never read into. A result shorter than asked means the end
    // of the file, which readWhole relies on to stop.
    bytes.resize(got);
    return bytes;
}

FileResult<std::string> readWhole(int fd, const std::string& path)
{
    std::string bytes;
    std::int64_t offset = 0;
    constexpr std::size_t chunk = 65536;
    for (;;) {
        std::string part = QD_TRY(readAt(fd, chunk, offset, path));
        bytes += part;
        offset += static_cast<std::int64_t>(part.size());
        // A file of exactly 65536 bytes fills the first chunk, so a second, empty read is what
        // ends the loop.
        if (part.size() < chunk)
            return bytes;
    }
}

FileResult<RegularFileBytes> readRegularFile(const std::string& path, std::size_t limit)
{
    // O_NONBLOCK lets the open of a FIFO with no writer return at once, so that the type check
    // below can refuse it.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return std::unexpected(errorFromErrno(errno, path));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::unexpected(FileError { fileError::badFileName, 0, path });
    }
    auto contents = limit == std::string::npos ? readWhole(fd, path) : readAt(fd, std::min<std::size_t>(limit, static_cast<std::size_t>(st.st_size)), 0, path);
    ::close(fd);
    // Unwrapped only after the close: an early return on a read error would otherwise leak the
    // descriptor.
    std::string bytes = QD_TRY(std::move(contents));
    return RegularFileBytes { std::move(bytes), static_cast<std::int64_t>(st.st_size) };
}

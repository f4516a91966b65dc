// Low-level file I/O on descriptors, with failures given as FileErrors: the
// classic BASIC error number of the errno, the errno and the path.
#pragma once

#include "common/text/file_error.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <sys/types.h>

// The mode of every file the tutor makes: learner files are the learner's
// own, as is the directory that holds them (0700).
inline constexpr mode_t privateFileMode = 0600;

// The error number for an errno value. ENOENT gives 53 (file not found);
// callers that know the directory is missing report 76 themselves.
int errorNumberOf(int err);
// The error of an errno value met on `path`: its number, the errno and the
// path.
FileError errorFromErrno(int err, std::string path = {});
// The error of a failed creation: ENOENT there means the directory is
// missing, 76 (path not found).
FileError openError(int err, std::string path = {});

// Writes every byte, retrying short writes and interrupted calls; `path`
// names the file in an error.
FileStatus writeAll(int fd, std::string_view bytes, const std::string& path = {});
// Reads up to `size` bytes at `offset`; fewer at the end of the file.
FileResult<std::string> readAt(int fd, std::size_t size, std::int64_t offset, const std::string& path = {});
// Reads the whole file from its start.
FileResult<std::string> readWhole(int fd, const std::string& path = {});

// A regular file read without waiting on what is not one (a FIFO, a
// device: bad file name): its first `limit` bytes and its whole length.
struct RegularFileBytes {
    std::string bytes;
    std::int64_t length = 0;
};
FileResult<RegularFileBytes> readRegularFile(const std::string& path, std::size_t limit = std::string::npos);

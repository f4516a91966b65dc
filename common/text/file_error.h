// Results of platform and file operations, carrying the classic BASIC error
// numbers that the programs test and report, with the OS cause behind them.
#pragma once

#include <expected>
#include <string>
#include <utility>

namespace fileError {
constexpr int badFileNumber = 52;
constexpr int fileNotFound = 53;
constexpr int badFileMode = 54;
constexpr int fileAlreadyOpen = 55;
constexpr int deviceIo = 57;
constexpr int fileAlreadyExists = 58;
constexpr int diskFull = 61;
constexpr int inputPastEnd = 62;
constexpr int badRecordNumber = 63;
constexpr int badFileName = 64;
constexpr int tooManyFiles = 67;
constexpr int permissionDenied = 70;
constexpr int diskNotReady = 71;
constexpr int pathNotFound = 76;
constexpr int illegalFunctionCall = 5;
// A device that took no data within the time it is given.
constexpr int deviceTimeout = 24;
} // namespace fileError

// A failed file operation: the classic error number that the screens show
// and the programs compare, the errno the system gave (0 when the failure is
// the tutor's own finding, a damaged record or a bad name) and the path it
// concerns (empty when none is known).
struct FileError {
    int number = 0;
    int osErrno = 0;
    std::string path;

    FileError() = default;
    // An error with no OS cause behind it.
    FileError(int classicNumber)
        : number(classicNumber)
    {
    }
    FileError(int classicNumber, int err, std::string concerned)
        : number(classicNumber)
        , osErrno(err)
        , path(std::move(concerned))
    {
    }
};

template <class T>
using FileResult = std::expected<T, FileError>;
using FileStatus = std::expected<void, FileError>;

// QD_TRY(expression) passes a failed FileResult or FileStatus on, returning
// its error from the function; otherwise it gives the value (or nothing).
#define QD_TRY(...)                                                    \
    ({                                                                 \
        auto&& qdTried_ = (__VA_ARGS__);                               \
        if (!qdTried_)                                                 \
            return std::unexpected(std::move(qdTried_).error());       \
        *std::move(qdTried_);                                          \
    })

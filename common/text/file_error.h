// Results of platform and file operations, carrying the classic BASIC error
// numbers that the programs test and report.
#pragma once

#include <expected>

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

template <class T>
using FileResult = std::expected<T, int>;
using FileStatus = std::expected<void, int>;

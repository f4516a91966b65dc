// A disk that fills up or turns read-only, for tests of the whole-file
// writes: they fail with `errorNumber` once `bytesLeft` more bytes have
// been written (0: at the create), with `osErrno` as the system's cause
// of it. It keeps every step the writes did,
// in order, so a test sees each flush and rename or misses it.
#pragma once

#include "common/os/files.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

struct WriteFault final : WriteHook {
    WriteFault(int error, std::int64_t left, int cause = 0)
        : errorNumber(error)
        , bytesLeft(left)
        , osErrno(cause)
    {
    }

    FileError refuseCreate() override { return bytesLeft <= 0 ? FileError { errorNumber, osErrno, {} } : FileError {}; }

    std::size_t bytesTaken(std::size_t size, FileError& error) override
    {
        if (static_cast<std::int64_t>(size) > bytesLeft) {
            error = FileError { errorNumber, osErrno, {} };
            return static_cast<std::size_t>(bytesLeft);
        }
        bytesLeft -= static_cast<std::int64_t>(size);
        return size;
    }

    void done(DiskStep step, const std::string& path) override { steps.emplace_back(step, path); }

    // A disk with room for everything.
    static WriteFault roomy() { return { 0, std::numeric_limits<std::int64_t>::max() }; }

    int errorNumber;
    std::int64_t bytesLeft;
    int osErrno;
    std::vector<std::pair<DiskStep, std::string>> steps;
};

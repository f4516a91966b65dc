// A disk that fills up or turns read-only, for tests of the whole-file
// writes: they fail with `errorNumber` once `bytesLeft` more bytes have
// been written (0: at the create).
#pragma once

#include "common/os/files.h"

#include <cstddef>
#include <cstdint>

struct WriteFault final : WriteHook {
    WriteFault(int error, std::int64_t left)
        : errorNumber(error)
        , bytesLeft(left)
    {
    }

    int refuseCreate() override { return bytesLeft <= 0 ? errorNumber : 0; }

    std::size_t bytesTaken(std::size_t size, int& error) override
    {
        if (static_cast<std::int64_t>(size) > bytesLeft) {
            error = errorNumber;
            return static_cast<std::size_t>(bytesLeft);
        }
        bytesLeft -= static_cast<std::int64_t>(size);
        return size;
    }

    int errorNumber;
    std::int64_t bytesLeft;
};

// One seeded generator of uniform reals in [0, 1).
#pragma once

#include <cstdint>

class Random {
public:
    void seed(std::int32_t value)
    {
        state_ = static_cast<std::uint32_t>(value) * 2654435761u + 0x9E3779B9u;
        if (state_ == 0)
            state_ = 1;
    }
    // A 24-bit fraction, so every value is exact in single precision.
    float next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) / 16777216.0f;
    }

private:
    std::uint32_t state_ = 0x12345678u;
};

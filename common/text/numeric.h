// The numeric functions every program carries, in 16-bit integer and single
// precision arithmetic.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

inline std::int16_t fnMax(int a, int b) { return static_cast<std::int16_t>(b > a ? b : a); }
inline std::int16_t fnMin(int a, int b) { return static_cast<std::int16_t>(b < a ? b : a); }
// The column (or number of blanks) that centres a text of `len` characters.
inline std::int16_t fnCenter(int len, int screenWidth = 80)
{
    return fnMax(0, fnMin(screenWidth, (screenWidth - len) / 2));
}
// The first item of the page of five that holds item n - 1.
inline std::int16_t fnPageStart(int n)
{
    int r = (n - 1) % 5;
    return r != 0 ? fnMax(1, n - r) : fnMax(1, n - 5);
}

// A real stored into an integer: rounded to the nearest, halves away from
// zero, and kept within 16 bits rather than wrapped.
inline std::int16_t roundToInt16(double value)
{
    if (std::isnan(value))
        return 0;
    double rounded = std::round(value);
    if (rounded > std::numeric_limits<std::int16_t>::max())
        return std::numeric_limits<std::int16_t>::max();
    if (rounded < std::numeric_limits<std::int16_t>::min())
        return std::numeric_limits<std::int16_t>::min();
    return static_cast<std::int16_t>(rounded);
}

// An integer result kept within 16 bits.
inline std::int16_t clampInt16(long value)
{
    if (value > std::numeric_limits<std::int16_t>::max())
        return std::numeric_limits<std::int16_t>::max();
    if (value < std::numeric_limits<std::int16_t>::min())
        return std::numeric_limits<std::int16_t>::min();
    return static_cast<std::int16_t>(value);
}

// BASIC's VAL: the number a text starts with, blanks ignored (valOfText in
// common/platform/number_text.h, which the file layer reads numbers with).
double basicVal(std::string_view text);

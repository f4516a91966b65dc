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

// Rounded to the nearest whole number, halves away from zero, as the C
// library's round does. Done here because that call is all the programs
// would take from the maths library, whose loading costs each start of a
// program (every hand-off) more than the rest of its setting up.
constexpr double roundHalfAway(double value)
{
    // Beyond 2^52 every double is whole already; NaN and infinities stay.
    if (!(value > -4503599627370496.0 && value < 4503599627370496.0))
        return value;
    double whole = static_cast<double>(static_cast<long long>(value));
    double rest = value - whole;
    if (rest >= 0.5)
        return whole + 1;
    if (rest <= -0.5)
        return whole - 1;
    return whole;
}

// A real stored into an integer: rounded to the nearest, halves away from
// zero, and kept within 16 bits rather than wrapped.
inline std::int16_t roundToInt16(double value)
{
    if (std::isnan(value))
        return 0;
    double rounded = roundHalfAway(value);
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

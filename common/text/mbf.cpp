// Microsoft Binary Format singles and little-endian 16-bit integers.
//
// An MBF single is three mantissa bytes (least significant first, the sign
// in bit 7 of byte 2) and an exponent byte: value = 0.1mmm...(binary) x
// 2^(exponent - 128), with an exponent byte of 0 meaning 0. That is IEEE's
// 1.mmm x 2^(exponent - 129): the same 23 mantissa bits, the exponent two
// more than IEEE's biased one, and no infinities, NaNs or denormals.
#include "common/text/mbf.h"

#include <cmath>

namespace {

constexpr std::array<std::uint8_t, 4> largestMbf(bool negative)
{
    return { 0xFF, 0xFF, static_cast<std::uint8_t>(negative ? 0xFF : 0x7F), 0xFF };
}

} // namespace

std::array<std::uint8_t, 4> floatToMbf(float value)
{
    bool negative = std::signbit(value);
    if (std::isnan(value) || std::isinf(value))
        return largestMbf(negative);
    if (value == 0)
        return { 0, 0, 0, 0 };
    int exponent = 0;
    double fraction = std::frexp(std::fabs(static_cast<double>(value)), &exponent); // in [0.5, 1)
    int mbfExponent = exponent + 128;
    if (mbfExponent <= 0)
        return { 0, 0, 0, 0 }; // below the smallest MBF value
    if (mbfExponent > 255)
        return largestMbf(negative);
    // A float has 24 significant bits, so this is exact.
    auto mantissa = static_cast<std::uint32_t>(std::ldexp(fraction, 24)) & 0x7FFFFF;
    return {
        static_cast<std::uint8_t>(mantissa),
        static_cast<std::uint8_t>(mantissa >> 8),
        static_cast<std::uint8_t>((mantissa >> 16) | (negative ? 0x80 : 0)),
        static_cast<std::uint8_t>(mbfExponent),
    };
}

float mbfToFloat(const std::array<std::uint8_t, 4>& bytes)
{
    if (bytes[3] == 0)
        return 0.0f;
    std::uint32_t mantissa = 0x800000u | (static_cast<std::uint32_t>(bytes[2] & 0x7F) << 16)
        | (static_cast<std::uint32_t>(bytes[1]) << 8) | bytes[0];
    // Exact in a double; the smallest MBF values become float denormals.
    double magnitude = std::ldexp(static_cast<double>(mantissa), bytes[3] - 128 - 24);
    return static_cast<float>((bytes[2] & 0x80) ? -magnitude : magnitude);
}

float mbfAt(std::string_view record, std::size_t offset)
{
    std::array<std::uint8_t, 4> bytes {};
    for (std::size_t i = 0; i < bytes.size() && offset + i < record.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(record[offset + i]);
    return mbfToFloat(bytes);
}

void putMbf(std::string& record, std::size_t offset, float value)
{
    auto bytes = floatToMbf(value);
    if (record.size() < offset + bytes.size())
        record.resize(offset + bytes.size(), '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        record[offset + i] = static_cast<char>(bytes[i]);
}

std::int16_t int16At(std::string_view record, std::size_t offset)
{
    auto byte = [&](std::size_t i) -> unsigned { return offset + i < record.size() ? static_cast<unsigned char>(record[offset + i]) : 0u; };
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(byte(0) | (byte(1) << 8)));
}

void putInt16(std::string& record, std::size_t offset, std::int16_t value)
{
    if (record.size() < offset + 2)
        record.resize(offset + 2, '\0');
    auto bits = static_cast<std::uint16_t>(value);
    record[offset] = static_cast<char>(bits & 0xFF);
    record[offset + 1] = static_cast<char>(bits >> 8);
}

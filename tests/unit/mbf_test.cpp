// Microsoft Binary Format singles and 16-bit integers in records.
#include "common/text/mbf.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace {

using Bytes = std::array<std::uint8_t, 4>;

struct KnownValue {
    float value;
    Bytes mbf;
};

// Exact MBF patterns: mantissa bytes low first, sign in bit 7 of byte 2,
// exponent byte last.
const KnownValue knownValues[] = {
    { 0.0f, { 0x00, 0x00, 0x00, 0x00 } },
    { 1.0f, { 0x00, 0x00, 0x00, 0x81 } },
    { -1.0f, { 0x00, 0x00, 0x80, 0x81 } },
    { 0.5f, { 0x00, 0x00, 0x00, 0x80 } },
    { 10.0f, { 0x00, 0x00, 0x20, 0x84 } },
    { -2.5f, { 0x00, 0x00, 0xA0, 0x82 } },
    { 1e-5f, { 0xAC, 0xC5, 0x27, 0x70 } },
    { 123.456f, { 0x79, 0xE9, 0x76, 0x87 } },
    { 0x0.FFFFFFp+127f, { 0xFF, 0xFF, 0x7F, 0xFF } },   // the largest
    { -0x0.FFFFFFp+127f, { 0xFF, 0xFF, 0xFF, 0xFF } },  // the most negative
    { 0x1p-128f, { 0x00, 0x00, 0x00, 0x01 } },          // the smallest
    { 0x1.8p-128f, { 0x00, 0x00, 0x40, 0x01 } },        // the smallest exponent, a mantissa
    { -0x1.00002p-128f, { 0x10, 0x00, 0x80, 0x01 } },
};

TEST(Mbf, KnownValuesBothWays)
{
    for (const auto& [value, mbf] : knownValues) {
        EXPECT_EQ(floatToMbf(value), mbf) << value;
        EXPECT_EQ(mbfToFloat(mbf), value) << value;
    }
}

TEST(Mbf, ValuesOutsideTheRangeAreClampedOrZero)
{
    const float inf = std::numeric_limits<float>::infinity();
    const Bytes largest { 0xFF, 0xFF, 0x7F, 0xFF };
    const Bytes mostNegative { 0xFF, 0xFF, 0xFF, 0xFF };
    const Bytes zero {};
    EXPECT_EQ(floatToMbf(inf), largest);
    EXPECT_EQ(floatToMbf(-inf), mostNegative);
    EXPECT_EQ(floatToMbf(std::numeric_limits<float>::quiet_NaN()), largest);
    EXPECT_EQ(floatToMbf(std::numeric_limits<float>::max()), largest); // beyond MBF's range
    EXPECT_EQ(floatToMbf(-0x1p+127f), mostNegative);
    EXPECT_EQ(floatToMbf(0x1p-129f), zero); // below the smallest MBF value
    EXPECT_EQ(floatToMbf(0x1.8p-129f), zero); // below it with mantissa bits
    EXPECT_EQ(floatToMbf(-0x1.fffep-129f), zero);
    EXPECT_EQ(floatToMbf(std::numeric_limits<float>::denorm_min()), zero);
    EXPECT_EQ(floatToMbf(-0.0f), zero);
    // An exponent byte of 0 is zero whatever the mantissa bytes hold.
    EXPECT_EQ(mbfToFloat({ 0x12, 0x34, 0xD6, 0x00 }), 0.0f);
}

TEST(Mbf, EveryFloatInRangeRoundTrips)
{
    // A stride through all float bit patterns, both signs, denormals
    // included: all that MBF can hold come back unchanged.
    for (std::uint32_t bits = 0; bits < 0x7F000000u; bits += 0x1357u) {
        for (std::uint32_t sign : { 0u, 0x80000000u }) {
            float value = std::bit_cast<float>(bits | sign);
            if (std::fabs(value) < 0x1p-128f)
                continue;
            ASSERT_EQ(mbfToFloat(floatToMbf(value)), value) << std::hexfloat << value;
        }
    }
}

TEST(Mbf, FieldsInARecord)
{
    std::string record(16, '\0');
    putMbf(record, 4, 10.0f);
    putInt16(record, 0, -2);
    putInt16(record, 2, 0x1234);
    EXPECT_EQ(record.substr(0, 8), std::string("\xFE\xFF\x34\x12\x00\x00\x20\x84", 8));
    EXPECT_EQ(mbfAt(record, 4), 10.0f);
    EXPECT_EQ(int16At(record, 0), -2);
    EXPECT_EQ(int16At(record, 2), 0x1234);
    EXPECT_EQ(int16At(std::string("\x00\x80", 2), 0), -32768);
    EXPECT_EQ(record.size(), 16u);

    // Writing past the end grows the record with zero bytes.
    std::string shortRecord;
    putInt16(shortRecord, 3, 7);
    EXPECT_EQ(shortRecord, std::string("\0\0\0\x07\0", 5));
    for (std::size_t length : { 0u, 2u, 5u }) {
        std::string record(length, '\x55');
        putMbf(record, 2, 10.0f);
        EXPECT_EQ(record.size(), 6u) << length;
        EXPECT_EQ(record.substr(2), std::string("\x00\x00\x20\x84", 4)) << length;
        EXPECT_EQ(mbfAt(record, 2), 10.0f) << length;
    }
}

} // namespace

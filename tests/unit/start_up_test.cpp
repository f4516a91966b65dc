// coach's start-up pieces: the speed factor from the calibration and the
// search for a resident keyboard driver.
#include "coach/calibration.h"
#include "common/keyboard/keyboard_driver.h"
#include "tests/unit/headless_fixture.h"

#include <gtest/gtest.h>

TEST(Calibration, SpeedFactorKeepsEveryDelayItsLength)
{
    const std::pair<double, int> cases[] {
        { 43.0, 1 }, { 60.0, 1 }, { 10.0, 4 }, { 8.6, 5 }, { 20.0, 2 },
        // Too fast to measure: the largest factor that keeps 70 x factor in 16 bits.
        { 0.0, largestSpeedFactor }, { -1.0, largestSpeedFactor }, { 0.05, largestSpeedFactor },
    };
    for (auto [ticks, factor] : cases)
        EXPECT_EQ(speedFactorFor(ticks), factor) << ticks << " ticks";
    EXPECT_LE(70 * largestSpeedFactor, 32767);
}

namespace {

void pokeWord(Memory& m, std::uint32_t segment, std::uint32_t offset, int value)
{
    m.poke(segment, offset, static_cast<std::uint8_t>(value & 0xFF));
    m.poke(segment, offset + 1, static_cast<std::uint8_t>(value >> 8));
}

} // namespace

TEST(KeyboardDriver, NoDriverLeavesTheSearchEmpty)
{
    HeadlessContext h;
    h.record.driverFound = -1;
    h.record.driverSegment = 77;
    h.record.screenWidth = 0;
    detectKeyboardDriver(h.c);
    EXPECT_EQ(h.record.driverAddress, 0);
    EXPECT_EQ(h.record.driverFound, 0);
    EXPECT_EQ(h.record.driverSegment, 0.0f);
    EXPECT_EQ(h.record.driverVectors[1], 96);
    EXPECT_EQ(h.record.driverVectors[2], 239);
    EXPECT_EQ(h.record.driverVectors[3], 9);
    EXPECT_EQ(h.record.screenWidth, 80);
    EXPECT_EQ(h.record.workColumn, 21);
}

TEST(KeyboardDriver, TheFirstVectorWithTheSignatureIsTakenAndSetToQwerty)
{
    HeadlessContext h;
    Memory& m = h.platform.memory;
    // Vector 96: a segment whose word at 0x112 is above 512 (and whose
    // following bytes would match): skipped.
    pokeWord(m, 0, 4 * 96 + 2, 0x1000);
    pokeWord(m, 0x1000, driverSignatureOffset, 513);
    for (std::uint32_t k = 2; k < keyboardDriverSignature.size(); ++k)
        m.poke(0x1000, driverSignatureOffset + k, keyboardDriverSignature[k]);
    // Vector 239: the driver.
    pokeWord(m, 0, 4 * 239 + 2, 0x2000);
    for (std::uint32_t k = 0; k < keyboardDriverSignature.size(); ++k)
        m.poke(0x2000, driverSignatureOffset + k, keyboardDriverSignature[k]);
    m.poke(0x2000, driverModeOffset, 1);
    // Vector 9: a second copy, never reached.
    pokeWord(m, 0, 4 * 9 + 2, 0x3000);
    for (std::uint32_t k = 0; k < keyboardDriverSignature.size(); ++k)
        m.poke(0x3000, driverSignatureOffset + k, keyboardDriverSignature[k]);

    detectKeyboardDriver(h.c);
    EXPECT_EQ(h.record.driverFound, -1);
    EXPECT_EQ(h.record.driverSegment, static_cast<float>(0x2000));
    EXPECT_EQ(h.record.driverAddress, keyboardDriverSignature[2] + 256 * keyboardDriverSignature[3]);
    EXPECT_EQ(m.peek(0x2000, driverModeOffset), 2);
    EXPECT_EQ(m.peek(0x1000, driverModeOffset), 0);
    EXPECT_EQ(m.peek(0x3000, driverModeOffset), 0);
    EXPECT_EQ(keyboardDriverMode(h.c), 2);
}

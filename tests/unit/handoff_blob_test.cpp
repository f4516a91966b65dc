// The hand-off blob keeps everything and refuses what it cannot prove.
#include "common/core/handoff_blob.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

HandOffContents sample()
{
    HandOffContents c;
    c.record.state = 4;
    c.record.keyboardLetter = "D";
    c.record.phaseStats[3][7] = 12.5f;
    c.record.letterOrder[2] = "jfkd";
    c.record.charTable[127][3] = -7;
    c.record.promotedLevel = 3;
    c.screen.at(25, 80) = { 205, { 15, 0, false } };
    c.screen.at(1, 1) = { 'Q', { 7, 0, true } };
    c.screen.cursorRow = 12;
    c.screen.cursorColumn = 40;
    c.screen.cursorVisible = true;
    c.screen.colour = { 0, 7, false };
    c.platform.clockOffsetMicros = -123456789;
    c.platform.terminalModesSize = 60;
    c.platform.terminalModes[59] = 0xAB;
    return c;
}

} // namespace

TEST(HandOffBlob, KeepsEveryRecordFieldTheScreenAndThePlatformState)
{
    HandOffContents in = sample();
    HandOffContents out;
    ASSERT_TRUE(decodeHandOff(encodeHandOff(in), out));
    EXPECT_EQ(std::memcmp(&in.record, &out.record, sizeof in.record), 0);
    EXPECT_EQ(in.screen, out.screen);
    EXPECT_EQ(out.platform.clockOffsetMicros, in.platform.clockOffsetMicros);
    EXPECT_EQ(out.platform.terminalModes, in.platform.terminalModes);
}

TEST(HandOffBlob, RefusesDamagedBlobs)
{
    const std::string good = encodeHandOff(sample());
    std::string foreign = good;
    foreign[0] ^= 0x20;
    std::string flipped = good;
    flipped[good.size() / 2] ^= 1;
    std::string absurd = good;
    absurd[8] = '\xff'; // size field
    std::string badVersion = good;
    badVersion[4] = 9;
    const std::pair<const char*, std::string> cases[] = {
        { "empty", "" },
        { "short", good.substr(0, good.size() - 1) },
        { "header only", good.substr(0, 16) },
        { "too long", good + "x" },
        { "foreign magic", foreign },
        { "wrong checksum", flipped },
        { "absurd size", absurd },
        { "other version", badVersion },
        { "random text", std::string(good.size(), 'z') },
    };
    for (const auto& [name, blob] : cases) {
        HandOffContents out;
        out.record.state = 77;
        EXPECT_FALSE(decodeHandOff(blob, out)) << name;
        EXPECT_EQ(out.record.state, 77) << name; // untouched
    }
}

TEST(HandOffBlob, RefusesAnAbsurdClockOffset)
{
    for (std::int64_t offset : std::initializer_list<std::int64_t> { INT64_MAX, INT64_MIN, 300LL * 366 * 86400 * 1000000 }) {
        HandOffContents in = sample();
        in.platform.clockOffsetMicros = offset;
        HandOffContents out;
        EXPECT_FALSE(decodeHandOff(encodeHandOff(in), out)) << offset;
    }
}

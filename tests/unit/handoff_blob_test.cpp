// The hand-off blob keeps everything and refuses what it cannot prove.
#include "common/handoff/handoff_blob.h"
#include "common/record/record_bounds.h"
#include "common/record/starting_values.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace {

// A record as coach leaves it, then in a lesson.
SessionRecord lessonRecord()
{
    SessionRecord r {};
    giveStartingValues(r);
    r.messageRow = 22;
    r.chainVector = 3;
    r.nextProgram = "drill";
    r.state = 4;
    return r;
}

HandOffContents sample()
{
    HandOffContents c;
    c.record = lessonRecord();
    c.record.keyboardLetter = "D";
    c.record.phaseStats[3][7] = 12.5f;
    c.record.letterOrder[2] = "jfkd";
    c.record.charTable[127][3] = 219;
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

TEST(HandOffBlob, ChecksWhatARightChecksumCarries)
{
    struct Case {
        const char* what;
        void (*change)(HandOffContents&);
        bool taken;
    };
    const Case cases[] = {
        { "a cell in colour 15 on 7", [](HandOffContents& c) { c.screen.at(3, 3).attribute = { 15, 7, true }; }, true },
        { "a cell in colour 16", [](HandOffContents& c) { c.screen.at(3, 3).attribute.foreground = 16; }, false },
        { "a cell on background 8", [](HandOffContents& c) { c.screen.at(3, 3).attribute.background = 8; }, false },
        { "the cursor colour 16", [](HandOffContents& c) { c.screen.colour.foreground = 16; }, false },
        { "the cursor on row 25, column 80", [](HandOffContents& c) { c.screen.cursorRow = 25; c.screen.cursorColumn = 80; }, true },
        { "the cursor on row 26", [](HandOffContents& c) { c.screen.cursorRow = 26; }, false },
        { "the cursor on row 0", [](HandOffContents& c) { c.screen.cursorRow = 0; }, false },
        { "the cursor in column 81", [](HandOffContents& c) { c.screen.cursorColumn = 81; }, false },
        { "a Colemak-DH learner, tables built for Workman", [](HandOffContents& c) { c.record.keyboardLetter = "H"; c.record.builtKeyboardLetter = "W"; }, true },
        { "a Colemak learner, no tables built", [](HandOffContents& c) { c.record.keyboardLetter = "C"; c.record.builtKeyboardLetter = ""; }, true },
        { "terminal modes filling their room", [](HandOffContents& c) { c.platform.terminalModesSize = 256; }, true },
        { "terminal modes beyond their room", [](HandOffContents& c) { c.platform.terminalModesSize = 257; }, false },
    };
    for (const Case& k : cases) {
        HandOffContents in = sample();
        k.change(in);
        HandOffContents out;
        out.record.state = 77;
        EXPECT_EQ(decodeHandOff(encodeHandOff(in), out), k.taken) << k.what;
        EXPECT_EQ(out.record.state, k.taken ? 4 : 77) << k.what;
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

// Records whose checksum is right but whose contents no program wrote: the
// record comes out empty (state 0, a restart of coach); the screen and the
// platform state are kept.
TEST(HandOffBlob, AForgedRecordRestartsCoach)
{
    using Forge = void (*)(SessionRecord&);
    const std::pair<const char*, Forge> forged[] = {
        { "state 7", [](SessionRecord& r) { r.state = 7; } },
        { "chain vector 0", [](SessionRecord& r) { r.chainVector = 0; } },
        { "speed factor 0", [](SessionRecord& r) { r.speedFactor = 0; } },
        { "speed factor 469", [](SessionRecord& r) { r.speedFactor = 469; } },
        { "abort flag 2", [](SessionRecord& r) { r.abortFlag = 2; } },
        { "data drive e:", [](SessionRecord& r) { r.dataDrive = "e:"; } },
        { "data drive /etc", [](SessionRecord& r) { r.dataDrive = "/etc/"; } },
        { "special keys changed", [](SessionRecord& r) { r.specialKeys.set1(9, 59); } },
        { "special keys cut", [](SessionRecord& r) { r.specialKeys = r.specialKeys.view().substr(0, 52); } },
        { "keyboard letter X", [](SessionRecord& r) { r.keyboardLetter = "X"; } },
        { "keyboard letter q", [](SessionRecord& r) { r.keyboardLetter = "q"; } },
        { "tables built for X", [](SessionRecord& r) { r.builtKeyboardLetter = "X"; } },
        { "letter order with 0x7F", [](SessionRecord& r) { r.letterOrder[1] = "jf\x7f"; } },
        { "letter order of 97", [](SessionRecord& r) { r.letterOrder[0] = std::string(97, 'e'); } },
        { "help count 16", [](SessionRecord& r) { r.helpCount = 16; } },
        { "page count 36", [](SessionRecord& r) { r.pageCount = 36; } },
        { "key finger 11", [](SessionRecord& r) { r.keyFinger[40] = 11; } },
        { "typed character 200", [](SessionRecord& r) { r.typedCharMap['a'] = 200; } },
        { "learner 11", [](SessionRecord& r) { r.currentUser = 11; } },
        { "idle limit 0", [](SessionRecord& r) { r.idleLimit = 0; } },
        { "accuracy 101", [](SessionRecord& r) { r.bestAccuracy = 101; } },
        { "not a number", [](SessionRecord& r) { r.charTime[1][97] = std::numeric_limits<float>::quiet_NaN(); } },
        { "clock hour 24", [](SessionRecord& r) { r.clockStart[0] = 24; } },
        { "highlight colour 16", [](SessionRecord& r) { r.highlightForeground = 16; } },
        { "message row 26", [](SessionRecord& r) { r.messageRow = 26; } },
        { "user file with a path", [](SessionRecord& r) { r.userFile = "../x.qdc"; } },
        { "next program sh", [](SessionRecord& r) { r.nextProgram = "sh"; } },
    };
    for (const auto& [what, forge] : forged) {
        HandOffContents in = sample();
        forge(in.record);
        EXPECT_TRUE(fieldOutOfBounds(in.record).has_value()) << what;
        HandOffContents out;
        ASSERT_TRUE(decodeHandOff(encodeHandOff(in), out)) << what;
        EXPECT_EQ(out.record.state, 0) << what;
        EXPECT_EQ(out.record.speedFactor, 0) << what;
        EXPECT_EQ(out.screen, in.screen) << what;
        EXPECT_EQ(out.platform.clockOffsetMicros, in.platform.clockOffsetMicros) << what;
    }
    EXPECT_FALSE(fieldOutOfBounds(sample().record).has_value());
}

// The hand-off blob keeps everything and refuses what it cannot prove.
#include "common/handoff/handoff_blob.h"
#include "common/record/layout_table.h"
#include "common/record/record_bounds.h"
#include "common/record/starting_values.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace {

// A record as coach leaves it, then in a lesson.
SessionRecord lessonRecord()
{
    // Value-initialised first, so a field that giveStartingValues might leave alone still holds a
    // defined value. The tests compare records byte for byte and against a golden file, so no part
    // may be left to chance.
    SessionRecord r {};
    giveStartingValues(r);
    r.messageRow = 22;
    r.chainVector = 3;
    r.nextProgram = "drill";
    // The four values set here lie inside the record's bounds. They have to stay there, because
    // the decoder empties a record with one field out of bounds. The refusal tests also rely on
    // the state being stages::lesson, which differs from their marker 77 and from the 0 of an
    // emptied record.
    r.state = stages::lesson;
    return r;
}

// The starting point of the tests on blobs. It must be valid throughout, because the tables below
// change one thing in it and put the outcome down to that change. It returns a new object per
// call, so a change made for one case can't leak into the next.
HandOffContents sample()
{
    HandOffContents c {};
    c.record = lessonRecord();
    c.record.keyboardLetter = "D";
    // Values are set well inside the arrays, not just at their first element, so a codec that
    // copied only the beginning of a table would be caught.
    c.record.phaseStats[3][7] = 12.5f;
    c.record.letterOrder[2] = "jfkd";
    c.record.charTable[127][3] = 219;
    c.record.promotedLevel = 3;
    // Positions are row first, then column, counted from 1. This cell and the next are two
    // opposite corners of the 25 by 80 screen, so an index off by one or rows swapped with columns
    // would show. A cell is a character followed by its attribute, which starts with foreground
    // and background: here 15 on 0.
    c.screen.at(25, 80) = { 205, { 15, 0, false } };
    c.screen.at(1, 1) = { 'Q', { 7, 0, true } };
    c.screen.cursorRow = 12;
    c.screen.cursorColumn = 40;
    c.screen.cursorVisible = true;
    c.screen.colour = { 0, 7, false };
    // A negative offset, about two minutes and three seconds, so the sign must survive the trip as
    // well as the size.
    c.platform.clockOffsetMicros = -123456789;
    c.platform.terminalModesSize = 60;
    // Index 59 is the last of the 60 bytes declared in use. Losing one byte at the end would
    // therefore change the result.
    c.platform.terminalModes[59] = 0xAB;
    // What the terminal showed: another screen, at a larger size.
    c.shown.screen.at(2, 5) = { 'x', { 0, 7, false } };
    // The shown screen differs from c.screen in content, and its size of 30 by 100 differs from 25
    // by 80. A decoder that filled one from the other, or assumed the standard size, would fail
    // the comparison.
    c.shown.rows = 30;
    c.shown.cols = 100;
    return c;
}

} // namespace

TEST(HandOffBlob, KeepsEveryRecordFieldTheScreenAndThePlatformState)
{
    HandOffContents in = sample();
    HandOffContents out;
    // ASSERT rather than EXPECT, because after a refusal the checks below would compare against
    // contents that were not filled in.
    ASSERT_TRUE(decodeHandOff(encodeHandOff(in), out));
    // Compares the whole object, so a field added to the record later is covered without a change
    // here. This only works while the record keeps its text inline: pointers to separate storage
    // would differ between two equal records.
    EXPECT_EQ(std::memcmp(&in.record, &out.record, sizeof in.record), 0);
    EXPECT_EQ(in.screen, out.screen);
    EXPECT_EQ(out.platform.clockOffsetMicros, in.platform.clockOffsetMicros);
    EXPECT_EQ(out.platform.terminalModes, in.platform.terminalModes);
    EXPECT_EQ(out.shown.screen, in.shown.screen);
    EXPECT_EQ(out.shown.rows, 30);
    EXPECT_EQ(out.shown.cols, 100);
}

// The checksum, the header and the layout of the record, the screen and the
// platform state cannot drift unseen.
TEST(HandOffBlob, BytesAsTheGoldenFileHoldsThem)
{
    // The round trip can't notice a change made to encoder and decoder alike, but stored bytes
    // can. The price is that a changed value in sample() also changes the bytes, and the golden
    // file then has to follow.
    HandOffContents in = sample();
    EXPECT_TRUE(matchesGoldenBytes(encodeHandOff(in), "blobs/handoff"));
}

TEST(HandOffBlob, RefusesDamagedBlobs)
{
    // Each damaged blob starts from this good one and gets a single defect, so a refusal points at
    // the check for that defect.
    const std::string good = encodeHandOff(sample());
    std::string foreign = good;
    // The magic starts at byte 0. Flipping a bit rather than assigning a value makes sure that the
    // byte really changes.
    foreign[0] ^= 0x20;
    std::string flipped = good;
    // One bit in the middle, far past the 16 header bytes. The length and the header still agree,
    // which leaves the checksum to notice it.
    flipped[good.size() / 2] ^= 1;
    std::string absurd = good;
    absurd[8] = '\xff'; // size field
    std::string badVersion = good;
    // The version sits at byte 4. The value 9 serves only as long as it is not the current
    // version, so a format that reaches it needs another number here.
    badVersion[4] = 9;
    // The short and long cases miss the right length by one byte only. The random text has exactly
    // the right length, so a check of the length alone would let it through.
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
        // The valid states run from 1 to 6, so 77 can't come out of a decoded blob. If it is still
        // there after the call, the decoder wrote nothing to the state before it refused, which a
        // caller needs in order to keep what it had.
        out.record.state = 77;
        EXPECT_FALSE(decodeHandOff(blob, out)) << name;
        EXPECT_EQ(out.record.state, 77) << name; // untouched
    }
}

// The encoder writes out-of-range values as they are and puts a matching checksum on them, so only
// the decoder's own range checks can refuse these blobs. Faults in the screen, the terminal modes
// or the window request refuse the whole blob, whereas a bad record is merely emptied, as a later
// test shows.
TEST(HandOffBlob, ChecksWhatARightChecksumCarries)
{
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table can't capture anything. Each one
        // works on the fresh sample it is handed.
        void (*change)(HandOffContents&);
        bool taken;
    };
    // A window request holds the size asked for, then the former size, rows before columns. The
    // accepted rows follow one rule: each dimension asked for is the larger of the former one and
    // the screen's 25 or 80. A window of 24 rows by 80 columns gives 25 by 80, and one of 24 by
    // 65535 gives 25 by 65535. Asking for 50 rows after 24 is refused, since 25 would do, and so
    // is asking for 25 after 2000. A former size of 0 by 0 is refused as well.
    const Case cases[] = {
        { "a cell in colour 15 on 7", [](HandOffContents& c) { c.screen.at(3, 3).attribute = { 15, 7, true }; }, true },
        { "a cell in colour 16", [](HandOffContents& c) { c.screen.at(3, 3).attribute.foreground = 16; }, false },
        { "a cell on background 8", [](HandOffContents& c) { c.screen.at(3, 3).attribute.background = 8; }, false },
        { "the cursor colour 16", [](HandOffContents& c) { c.screen.colour.foreground = 16; }, false },
        { "the cursor on row 25, column 80", [](HandOffContents& c) { c.screen.cursorRow = 25; c.screen.cursorColumn = 80; }, true },
        { "the cursor on row 26", [](HandOffContents& c) { c.screen.cursorRow = 26; }, false },
        { "the cursor on row 0", [](HandOffContents& c) { c.screen.cursorRow = 0; }, false },
        { "the cursor in column 81", [](HandOffContents& c) { c.screen.cursorColumn = 81; }, false },
        { "terminal modes filling their room", [](HandOffContents& c) { c.platform.terminalModesSize = 256; }, true },
        { "terminal modes beyond their room", [](HandOffContents& c) { c.platform.terminalModesSize = 257; }, false },
        { "the window request of an 80x24 window", [](HandOffContents& c) { c.platform.windowRequest = { 25, 80, 24, 80 }; }, true },
        { "the window request of a 1x1 window", [](HandOffContents& c) { c.platform.windowRequest = { 25, 80, 1, 1 }; }, true },
        { "the window request of a 65535x24 window",
            [](HandOffContents& c) { c.platform.windowRequest = { 25, 65535, 24, 65535 }; }, true },
        { "a window to be given a size it never had",
            [](HandOffContents& c) { c.platform.windowRequest = { 25, 80, 2000, 80 }; }, false },
        { "a window asked for less than the screen", [](HandOffContents& c) { c.platform.windowRequest = { 24, 80, 24, 80 }; }, false },
        { "a window asked for more than it lacked", [](HandOffContents& c) { c.platform.windowRequest = { 50, 80, 24, 80 }; }, false },
        { "a window request without its former size", [](HandOffContents& c) { c.platform.windowRequest = { 25, 80, 0, 0 }; }, false },
        { "a shown cell in colour 16", [](HandOffContents& c) { c.shown.screen.at(1, 1).attribute.foreground = 16; }, false },
        { "the shown cursor on row 26", [](HandOffContents& c) { c.shown.screen.cursorRow = 26; }, false },
        { "a terminal of 65535 x 65535 shown", [](HandOffContents& c) { c.shown.rows = c.shown.cols = 65535; }, true },
    };
    for (const Case& k : cases) {
        HandOffContents in = sample();
        k.change(in);
        HandOffContents out;
        out.record.state = 77;
        EXPECT_EQ(decodeHandOff(encodeHandOff(in), out), k.taken) << k.what;
        // Checks both directions: an accepted blob must have replaced the marker with the sample's
        // state, and a refused one must have left the marker alone.
        EXPECT_EQ(out.record.state, k.taken ? stages::lesson : 77) << k.what;
    }
}

TEST(HandOffBlob, RefusesAnAbsurdClockOffset)
{
    // The list type is spelled out because INT64_MAX and the LL product may be different integer
    // types, which would defeat deduction. INT64_MIN has no positive counterpart, so a range check
    // that negates the offset first would overflow on it. The last value is 300 years of 366 days
    // in microseconds, about 9.5e15. It fits 64 bits easily, so it has to be refused by a limit on
    // the offset and not by overflow.
    for (std::int64_t offset : std::initializer_list<std::int64_t> { INT64_MAX, INT64_MIN, 300LL * 366 * 86400 * 1000000 }) {
        HandOffContents in = sample();
        in.platform.clockOffsetMicros = offset;
        HandOffContents out;
        EXPECT_FALSE(decodeHandOff(encodeHandOff(in), out)) << offset;
    }
}

// Characters 33 upwards, as many as asked: a ranked letter list.
std::string rankedLetters(int count)
{
    std::string s;
    // The characters are all different and, for the lengths used here, all visible: 47 of them run
    // from '!' (33) to 'O' (79), and a 48th adds 'P'. A refusal at 48 can thus only come from the
    // length.
    for (int i = 0; i < count; ++i)
        s += static_cast<char>(firstRankedChar + i);
    return s;
}

// Each bound at its lowest and highest value the programs write (accepted)
// and one beyond (refused). A refused record comes out empty (state 0, a
// restart of coach); the screen and the platform state are kept.
TEST(HandOffBlob, EveryBoundTakesItsLegalEdgesAndRefusesOneBeyond)
{
    using Set = void (*)(SessionRecord&);
    // Set takes the record alone, so a row can't disturb the screen or the platform state, which
    // are checked as kept for each row.
    struct Row {
        const char* what;
        Set set;
        bool accepted;
    };
    // Not all bounds are plain ranges. Key codes go up to 53, and 99 is legal on its own, so 54 is
    // refused. The built keyboard letter may be empty or differ from the learner's, while the
    // learner's own may not be empty. A blank is refused in a letter order but taken in the
    // slowest letters. Not-a-number is false in every ordered comparison, so a check that only
    // asks "below the minimum or above the maximum" would let it pass. When a bound changes, move
    // both its edge row and the row one beyond.
    const Row rows[] = {
        { "state 1", [](SessionRecord& r) { r.state = stages::start; }, true },
        { "state 6", [](SessionRecord& r) { r.state = stages::backToMenu; }, true },
        { "state 0", [](SessionRecord& r) { r.state = 0; }, false },
        { "state 7", [](SessionRecord& r) { r.state = 7; }, false },
        { "chain vector 2", [](SessionRecord& r) { r.chainVector = 2; }, true },
        { "chain vector 1", [](SessionRecord& r) { r.chainVector = 1; }, false },
        { "chain vector 4", [](SessionRecord& r) { r.chainVector = 4; }, false },
        { "speed factor 1", [](SessionRecord& r) { r.speedFactor = 1; }, true },
        { "speed factor 468", [](SessionRecord& r) { r.speedFactor = 468; }, true },
        { "speed factor 0", [](SessionRecord& r) { r.speedFactor = 0; }, false },
        { "speed factor 469", [](SessionRecord& r) { r.speedFactor = 469; }, false },
        { "abort flag 1", [](SessionRecord& r) { r.abortFlag = 1; }, true },
        { "abort flag -1", [](SessionRecord& r) { r.abortFlag = -1; }, false },
        { "abort flag 2", [](SessionRecord& r) { r.abortFlag = 2; }, false },
        { "key code 53", [](SessionRecord& r) { r.keyCode = 53; }, true },
        { "key code 99 (ESC)", [](SessionRecord& r) { r.keyCode = 99; }, true },
        { "key code 54", [](SessionRecord& r) { r.keyCode = 54; }, false },
        { "key code -1", [](SessionRecord& r) { r.keyCode = -1; }, false },
        { "data drive a:", [](SessionRecord& r) { r.dataDrive = "a:"; }, true },
        { "data drive d:", [](SessionRecord& r) { r.dataDrive = "d:"; }, true },
        { "data drive e:", [](SessionRecord& r) { r.dataDrive = "e:"; }, false },
        { "data drive /etc", [](SessionRecord& r) { r.dataDrive = "/etc/"; }, false },
        { "roster drive d:", [](SessionRecord& r) { r.rosterDrive = "d:"; }, true },
        { "roster drive e:", [](SessionRecord& r) { r.rosterDrive = "e:"; }, false },
        { "special keys changed", [](SessionRecord& r) { r.specialKeys.set1(9, 59); }, false },
        { "special keys cut", [](SessionRecord& r) { r.specialKeys = r.specialKeys.view().substr(0, 52); }, false },
        { "keyboard letter X", [](SessionRecord& r) { r.keyboardLetter = "X"; }, false },
        { "keyboard letter blank", [](SessionRecord& r) { r.keyboardLetter = ""; }, false },
        { "keyboard letter q", [](SessionRecord& r) { r.keyboardLetter = "q"; }, false },
        { "tables built for X", [](SessionRecord& r) { r.builtKeyboardLetter = "X"; }, false },
        { "a Colemak-DH learner, tables built for Workman", [](SessionRecord& r) { r.keyboardLetter = "H"; r.builtKeyboardLetter = "W"; }, true },
        { "a Colemak learner, no tables built", [](SessionRecord& r) { r.keyboardLetter = "C"; r.builtKeyboardLetter = ""; }, true },
        { "letter order of 96", [](SessionRecord& r) { r.letterOrder[0] = std::string(96, 'e'); }, true },
        { "letter order of 97", [](SessionRecord& r) { r.letterOrder[0] = std::string(97, 'e'); }, false },
        { "letter order with ! and ~", [](SessionRecord& r) { r.letterOrder[1] = "!jf~"; }, true },
        { "letter order with a blank", [](SessionRecord& r) { r.letterOrder[1] = "jf k"; }, false },
        { "letter order with 0x7F", [](SessionRecord& r) { r.letterOrder[1] = "jf\x7f"; }, false },
        { "fastest letters of 47", [](SessionRecord& r) { r.fastestLetters = rankedLetters(rankedListCapacity); }, true },
        { "fastest letters of 48", [](SessionRecord& r) { r.fastestLetters = rankedLetters(rankedListCapacity + 1); }, false },
        { "slowest letters of 47", [](SessionRecord& r) { r.slowestLetters = rankedLetters(rankedListCapacity); }, true },
        { "slowest letters of 48", [](SessionRecord& r) { r.slowestLetters = rankedLetters(rankedListCapacity + 1); }, false },
        { "slowest letters with a blank (a personal file's)", [](SessionRecord& r) { r.slowestLetters = "a b"; }, true },
        { "slowest letters with 0x7F", [](SessionRecord& r) { r.slowestLetters = "a\x7f"; }, false },
        { "help count 15", [](SessionRecord& r) { r.helpCount = 15; }, true },
        { "help count 16", [](SessionRecord& r) { r.helpCount = 16; }, false },
        { "help count -1", [](SessionRecord& r) { r.helpCount = -1; }, false },
        { "page count 35", [](SessionRecord& r) { r.pageCount = 35; }, true },
        { "page count 36", [](SessionRecord& r) { r.pageCount = 36; }, false },
        { "key finger 10", [](SessionRecord& r) { r.keyFinger[40] = 10; }, true },
        { "key finger 11", [](SessionRecord& r) { r.keyFinger[40] = 11; }, false },
        { "typed character 127", [](SessionRecord& r) { r.typedCharMap['a'] = 127; }, true },
        { "typed character 200", [](SessionRecord& r) { r.typedCharMap['a'] = 200; }, false },
        { "learner 10", [](SessionRecord& r) { r.currentUser = 10; }, true },
        { "learner 11", [](SessionRecord& r) { r.currentUser = 11; }, false },
        { "level 3", [](SessionRecord& r) { r.userLevel = 3; }, true },
        { "level 4", [](SessionRecord& r) { r.userLevel = 4; }, false },
        { "promoted to 3", [](SessionRecord& r) { r.promotedLevel = 3; }, true },
        { "promoted to 4", [](SessionRecord& r) { r.promotedLevel = 4; }, false },
        { "promoted to -1", [](SessionRecord& r) { r.promotedLevel = -1; }, false },
        { "idle limit 1", [](SessionRecord& r) { r.idleLimit = 1; }, true },
        { "idle limit 1440", [](SessionRecord& r) { r.idleLimit = 1440; }, true },
        { "idle limit 0", [](SessionRecord& r) { r.idleLimit = 0; }, false },
        { "idle limit 1441", [](SessionRecord& r) { r.idleLimit = 1441; }, false },
        { "accuracy 0", [](SessionRecord& r) { r.bestAccuracy = 0; }, true },
        { "accuracy 100", [](SessionRecord& r) { r.bestAccuracy = 100; }, true },
        { "accuracy -1", [](SessionRecord& r) { r.bestAccuracy = -1; }, false },
        { "accuracy 101", [](SessionRecord& r) { r.bestAccuracy = 101; }, false },
        { "speed 32767", [](SessionRecord& r) { r.bestSpeed = 32767; }, true },
        { "speed -1", [](SessionRecord& r) { r.bestSpeed = -1; }, false },
        { "sittings 32767", [](SessionRecord& r) { r.sessionCount = 32767; }, true },
        { "sittings -1", [](SessionRecord& r) { r.sessionCount = -1; }, false },
        { "line speed 32767 (a pasted line)", [](SessionRecord& r) { r.lineSpeed = 32767; }, true },
        { "word range 97", [](SessionRecord& r) { r.wordRangeHigh = 97; }, true },
        { "word range 98", [](SessionRecord& r) { r.wordRangeHigh = 98; }, false },
        { "drill letters -2 (no set yet)", [](SessionRecord& r) { r.drillLetterCount = -2; }, true },
        { "drill letters -3", [](SessionRecord& r) { r.drillLetterCount = -3; }, false },
        { "key index -31", [](SessionRecord& r) { r.keyIndex = -31; }, true },
        { "key index 96", [](SessionRecord& r) { r.keyIndex = 96; }, true },
        { "key index -32", [](SessionRecord& r) { r.keyIndex = -32; }, false },
        { "key index 97", [](SessionRecord& r) { r.keyIndex = 97; }, false },
        { "screen 10 (the instruction viewer)", [](SessionRecord& r) { r.screenId = 10; }, true },
        { "screen 11", [](SessionRecord& r) { r.screenId = 11; }, false },
        { "typing minutes 0", [](SessionRecord& r) { r.sittingTypingMinutes = 0; }, true },
        { "typing minutes below 0", [](SessionRecord& r) { r.sittingTypingMinutes = -0.001f; }, false },
        { "not a number", [](SessionRecord& r) { r.charTime[1][97] = std::numeric_limits<float>::quiet_NaN(); }, false },
        { "clock 23:59:59.99", [](SessionRecord& r) { r.clockStart = { 23, 59, 59, 99 }; }, true },
        { "clock hour 24", [](SessionRecord& r) { r.clockStart[0] = 24; }, false },
        { "clock hundredths 100", [](SessionRecord& r) { r.clockEnd[3] = 100; }, false },
        { "highlight colour 15", [](SessionRecord& r) { r.highlightForeground = 15; }, true },
        { "highlight colour 16", [](SessionRecord& r) { r.highlightForeground = 16; }, false },
        { "message row 1", [](SessionRecord& r) { r.messageRow = 1; }, true },
        { "message row 25", [](SessionRecord& r) { r.messageRow = 25; }, true },
        { "message row 0", [](SessionRecord& r) { r.messageRow = 0; }, false },
        { "message row 26", [](SessionRecord& r) { r.messageRow = 26; }, false },
        { "user file qd1299Zz.qdc", [](SessionRecord& r) { r.userFile = "qd1299Zz.qdc"; }, true },
        { "user file with a path", [](SessionRecord& r) { r.userFile = "../x.qdc"; }, false },
        { "next program desk", [](SessionRecord& r) { r.nextProgram = "desk"; }, true },
        { "next program sh", [](SessionRecord& r) { r.nextProgram = "sh"; }, false },
    };
    for (const Row& row : rows) {
        HandOffContents in = sample();
        row.set(in.record);
        // fieldOutOfBounds is asked directly first, and the decoder must then come to the same
        // verdict. If only the later checks fail, the fault lies in how the decoder applies the
        // bounds, not in the bounds themselves.
        EXPECT_EQ(!fieldOutOfBounds(in.record).has_value(), row.accepted) << row.what;
        HandOffContents out;
        // Decoding succeeds even for the refused rows: a bad record costs only the record, and the
        // rest of the blob still arrives.
        ASSERT_TRUE(decodeHandOff(encodeHandOff(in), out)) << row.what;
        if (row.accepted) {
            // An accepted edge value must come back bit for bit, not clamped or rounded.
            EXPECT_EQ(std::memcmp(&in.record, &out.record, sizeof in.record), 0) << row.what;
        } else {
            EXPECT_EQ(out.record.state, 0) << row.what;
            // Two fields are looked at because the rows "state 0" and "speed factor 0" each send
            // one of them in as zero already. The other one is not zero in the sample, so it still
            // shows that the record was emptied.
            EXPECT_EQ(out.record.speedFactor, 0) << row.what;
        }
        EXPECT_EQ(out.screen, in.screen) << row.what;
        EXPECT_EQ(out.platform.clockOffsetMicros, in.platform.clockOffsetMicros) << row.what;
    }
    // Ties the bounds to the layout table: a layout added there whose letter the bounds don't know
    // fails here, before a learner using it would lose the record at a hand-off.
    for (const LayoutDefinition& layout : layoutTable) {
        HandOffContents in = sample();
        in.record.keyboardLetter = std::string(1, layout.letter);
        in.record.builtKeyboardLetter = std::string(1, layout.letter);
        EXPECT_FALSE(fieldOutOfBounds(in.record).has_value()) << layout.letter;
    }
    // The control for the table above. If the unchanged sample were out of bounds, the refused
    // rows would prove nothing about their own change.
    EXPECT_FALSE(fieldOutOfBounds(sample().record).has_value());
}

// A carried screen counts as shown only at the size it was shown at, and
// only when it was shown at all.
TEST(ShownScreen, TrustedOnlyAtTheSizeItWasShownAt)
{
    // The fields go rows first, then columns, while some of the case names give width by height:
    // "grown to 100 x 30" is 30 rows and 100 columns.
    struct Case {
        const char* what;
        std::uint16_t rows, cols;
        int terminalRows, terminalCols;
        bool shown;
    };
    // The sizes must match exactly in both dimensions. A larger terminal is refused too, although
    // the old picture would fit in it, and a difference of one row or column is enough. The size 0
    // by 0 stands for nothing shown.
    const Case cases[] = {
        { "80 x 25 kept", 25, 80, 25, 80, true },
        { "a large window kept", 300, 500, 300, 500, true },
        { "nothing shown (0 x 0)", 0, 0, 25, 80, false },
        { "grown to 100 x 30", 25, 80, 30, 100, false },
        { "one column narrower", 25, 80, 25, 79, false },
        { "one row shorter", 25, 80, 24, 80, false },
    };
    for (const Case& k : cases) {
        // Only the size is set and the cells stay as constructed, so the answer has to come from
        // the size alone.
        ShownScreen shown;
        shown.rows = k.rows;
        shown.cols = k.cols;
        EXPECT_EQ(shown.showsAt(k.terminalRows, k.terminalCols), k.shown) << k.what;
    }
}

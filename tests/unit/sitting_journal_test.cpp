// The lesson journal's bytes and its bounds: every field at its legal edges
// is taken, one beyond is refused.
#include "common/learner_files/sitting_journal.h"
#include "common/record/record_bounds.h"
#include "common/record/starting_values.h"
#include "common/text/checksum.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A lesson of a Dvorak learner left after seven lines, as drill journals it.
SittingJournal sampleJournal()
{
    SittingJournal j;
    j.record = SessionRecord {};
    // The starting values come first, so that they cannot overwrite the fields set below.
    giveStartingValues(j.record);
    SessionRecord& r = j.record;
    r.state = stages::lessonLeft;
    r.keyCode = 9;
    r.abortFlag = 1;
    r.messageRow = 14;
    r.userFile = "qd1202An.qdc";
    r.userName = "Ann";
    r.currentUser = 1;
    r.keyboardLetter = "D";
    r.userLevel = 2;
    r.sessionCount = 3;
    r.letterOrder[1] = "husa";
    r.fastestLetters = "hus";
    r.slowestLetters = "ate";
    r.lessonBestSpeedWords = 41;
    r.charTime[0]['h'] = 120.5f;
    j.lines = 7;
    // Hour, minute, second and hundredths, in the order the bounds test changes them.
    j.endClock = { 10, 20, 30, 40 };
    j.endDate = "12-20-2026";
    return j;
}

constexpr std::size_t linesAt = 6; // the header's line count, outside the checksum

// Changes the count in a finished journal and leaves its checksum as it was. The blob is taken by
// value, so the caller's journal can be used again.
std::string withLines(std::string blob, std::uint16_t lines)
{
    std::memcpy(blob.data() + linesAt, &lines, sizeof lines);
    return blob;
}

} // namespace

// The checksum, the header and the record's layout cannot drift unseen.
TEST(SittingJournal, BytesAsTheGoldenFileHoldsThem)
{
    std::string blob = encodeJournal(sampleJournal());
    // The golden bytes catch what the round trip below cannot: an encoder and a decoder changed in
    // the same way would still agree with each other.
    EXPECT_TRUE(matchesGoldenBytes(blob, "blobs/journal"));
    auto back = decodeJournal(blob);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->lines, 7);
    EXPECT_EQ(back->endDate, "12-20-2026");
    const SittingJournal sample = sampleJournal();
    // Compares the whole record at once, so a field added later is covered without a line of its
    // own. It relies on two calls of sampleJournal giving the same bytes.
    EXPECT_EQ(std::memcmp(&back->record, &sample.record, sizeof(SessionRecord)), 0);
}

TEST(SittingJournal, EveryBoundTakesItsLegalEdgesAndRefusesOneBeyond)
{
    using Set = void (*)(SittingJournal&);
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    struct Row {
        const char* what;
        Set set;
        bool accepted;
    };
    // A row changes one thing in a journal that is otherwise accepted, so a refusal can be laid to
    // that change. Most bounds come as a pair, such as 47 letters taken and 48 refused; a new
    // bound needs both rows.
    const Row rows[] = {
        { "one line", [](SittingJournal& j) { j.lines = 1; }, true },
        { "32767 lines", [](SittingJournal& j) { j.lines = 32767; }, true },
        { "no line", [](SittingJournal& j) { j.lines = 0; }, false },
        { "at midnight", [](SittingJournal& j) { j.endClock = { 0, 0, 0, 0 }; }, true },
        { "at 23:59:59.99", [](SittingJournal& j) { j.endClock = { 23, 59, 59, 99 }; }, true },
        { "hour 24", [](SittingJournal& j) { j.endClock[0] = 24; }, false },
        { "minute 60", [](SittingJournal& j) { j.endClock[1] = 60; }, false },
        { "second 60", [](SittingJournal& j) { j.endClock[2] = 60; }, false },
        { "hundredths 100", [](SittingJournal& j) { j.endClock[3] = 100; }, false },
        { "on 01-01-1985", [](SittingJournal& j) { j.endDate = "01-01-1985"; }, true },
        { "on 12-31-2099", [](SittingJournal& j) { j.endDate = "12-31-2099"; }, true },
        { "a date with slashes", [](SittingJournal& j) { j.endDate = "12/31/2099"; }, false },
        { "a date cut short", [](SittingJournal& j) { j.endDate = "12-31-209"; }, false },
        { "state 4", [](SittingJournal& j) { j.record.state = stages::lesson; }, false },
        { "state 6", [](SittingJournal& j) { j.record.state = stages::backToMenu; }, false },
        { "no learner file", [](SittingJournal& j) { j.record.userFile = ""; }, false },
        { "fastest letters of 47", [](SittingJournal& j) { j.record.fastestLetters = std::string(rankedListCapacity, 'k'); }, true },
        { "fastest letters of 48", [](SittingJournal& j) { j.record.fastestLetters = std::string(rankedListCapacity + 1, 'k'); }, false },
        { "slowest letters of 47", [](SittingJournal& j) { j.record.slowestLetters = std::string(rankedListCapacity, 'k'); }, true },
        { "slowest letters of 48", [](SittingJournal& j) { j.record.slowestLetters = std::string(rankedListCapacity + 1, 'k'); }, false },
        { "promoted to 3", [](SittingJournal& j) { j.record.promotedLevel = 3; }, true },
        { "promoted to 4", [](SittingJournal& j) { j.record.promotedLevel = 4; }, false },
        { "learner 10", [](SittingJournal& j) { j.record.currentUser = 10; }, true },
        { "learner 11", [](SittingJournal& j) { j.record.currentUser = 11; }, false },
    };
    for (const Row& row : rows) {
        // A fresh sample for each row, so no change carries over to the next.
        SittingJournal j = sampleJournal();
        row.set(j);
        // The change is made before encoding, so the checksum agrees with the bad value and the
        // refusal has to come from the bounds.
        EXPECT_EQ(decodeJournal(encodeJournal(j)).has_value(), row.accepted) << row.what;
    }

    // The header's count of lines, which the checksum does not cover.
    const std::string good = encodeJournal(sampleJournal());
    EXPECT_TRUE(decodeJournal(withLines(good, 32767)));
    // 32768 still fits the two unsigned bytes but is one above the largest signed 16-bit number,
    // so the decoder must check the count itself. The accepted 32767 above shows that the edit
    // alone does not spoil the journal.
    EXPECT_FALSE(decodeJournal(withLines(good, 32768)));
    EXPECT_FALSE(decodeJournal(withLines(good, 0)));
    std::string otherVersion = good;
    // Byte 4, just ahead of the line count, holds the version.
    otherVersion[4] = 2;
    EXPECT_FALSE(decodeJournal(otherVersion));
    std::string flipped = good;
    // A single changed bit must be enough for a refusal.
    flipped[40] ^= 1;
    EXPECT_FALSE(decodeJournal(flipped));
    // So must one missing byte at the end.
    EXPECT_FALSE(decodeJournal(good.substr(0, good.size() - 1)));
}

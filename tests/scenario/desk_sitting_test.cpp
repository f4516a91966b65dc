// The end of a sitting: desk entered with state 5 records the lesson in
// the learner's personal file, writes a promotion into the roster, and
// comes back to the main menu.
#include "common/text/mbf.h"
#include "tests/scenario/desk_stats_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace desktest;

namespace {

const std::vector<Learner> threeLearners = { { "Ann", 'Q', 1 }, { "Bob", 'D', 2 }, { "Cy", 'Q', 3 } };

History bobsHistory()
{
    History h;
    h.lastDate = "121926";
    h.totalSessionMinutes = 40.25f;
    h.totalTypingMinutes = 20.5f;
    h.sittings = { numberedSitting(1), numberedSitting(2) };
    return h;
}

// Bob (learner 2) back from a lesson that began at 09:30:00.00.
void lessonOfBob(Tutor& t)
{
    SessionRecord& r = t.record;
    r.state = stages::lessonLeft;
    r.keyCode = 0;
    r.abortFlag = 0;
    r.currentUser = 2;
    r.userName = "Bob";
    r.userFile = learnerFileName("Bob", 2);
    r.keyboardLetter = "D";
    r.userLevel = 2;
    r.madeClock = std::string { 9, 30, 0, 0 };
    r.bestSpeed = 300; // cut to 255 in the bytes
    r.averageSpeed = 31;
    r.bestAccuracy = 97;
    r.averageAccuracy = 88;
    r.lessonBestAccuracyLetters = 96;
    r.lessonBestSpeedWords = 35;
    r.lessonAverageAccuracyLetters = 90;
    r.lessonAverageSpeedWords = 28;
    r.sittingTypingMinutes = 12.5f;
    r.cyclesCompleted = 3;
    r.pace[1][4] = 17;
    r.fastestLetters = "asdf";
    r.slowestLetters = "qzx";
    r.letterOrder[0] = "etaoin";
    r.letterOrder[1] = "husa";
    r.letterOrder[2] = "te";
    r.letterOrder[3] = "";
    r.letterOrder[4] = "x";
}

void setUp(Tutor& t)
{
    writeLearners(t, threeLearners);
    giveHistory(t, "Bob", 2, 'D', bobsHistory());
    startAtTitle(t);
}

std::filesystem::path bobsFile(const Tutor& t) { return t.home / learnerFileName("Bob", 2); }

// Minutes from 09:30:00.00 to the end clock bytes of record 1.
float minutesSinceHalfPastNine(std::string_view header)
{
    int hour = static_cast<unsigned char>(header[41]), minute = static_cast<unsigned char>(header[42]);
    int secondByte = static_cast<unsigned char>(header[43]), hundredths = static_cast<unsigned char>(header[44]);
    return static_cast<float>(60 * (hour - 9) - 30 + minute) + static_cast<float>(100 * secondByte + hundredths) / 6000.0f;
}

} // namespace

TEST(DeskSitting, AFinishedLessonAddsOneSlotAndRewritesTheHeader)
{
    Tutor t;
    setUp(t);
    const std::string before = fileBytes(bobsFile(t));
    lessonOfBob(t);
    t.run("desk");
    ASSERT_TRUE(t.scenarioEnded);
    const std::string after = fileBytes(bobsFile(t));
    ASSERT_EQ(after.size(), 3072u);

    // Untouched: the name, number, creation date and clock; keyboard, "B"
    // and the zero bytes after them; the slots already there.
    EXPECT_EQ(after.substr(0, 35), before.substr(0, 35));
    EXPECT_EQ(after.substr(55, 21), before.substr(55, 21));
    EXPECT_EQ(after.substr(2560, 32), before.substr(2560, 32));

    float minutes = minutesSinceHalfPastNine(after);
    EXPECT_GT(minutes, 29.9f);
    EXPECT_LT(minutes, 31.0f);
    EXPECT_EQ(after.substr(35, 6), "122026");
    EXPECT_EQ(int16At(after, 45), 3);
    EXPECT_NEAR(mbfAt(after, 47), 40.25f + minutes, 0.001f);
    EXPECT_NEAR(mbfAt(after, 51), 20.5f + 12.5f, 0.001f);
    EXPECT_EQ(after.substr(76, 22), std::string("\x04\x03") + "asdf      " + "qzx       ");
    EXPECT_EQ(after.substr(98, 4), "\x61\xff\x58\x1f"); // 97, 255, 88, 31
    EXPECT_EQ(int16At(after, 102), 3);
    EXPECT_EQ(int16At(after, 104 + 2 * 9), 17);
    EXPECT_EQ(int16At(after, 124), 97);
    EXPECT_EQ(int16At(after, 126), 300);
    // Record 2: the letter orders' lengths and the orders joined.
    EXPECT_EQ(after.substr(128, 5), std::string("\x06\x04\x02\x00\x01", 5));
    EXPECT_EQ(after.substr(128 + 32, 13), "etaoinhusatex");

    // Slot 3: today's code (12-20-2026: the year 41 after 1985, digit 1),
    // the rounded length, the overall and the lesson's results.
    std::string slot = after.substr(2560 + 32, 16);
    EXPECT_EQ(int16At(slot, 0), 12 * 1000 + 20 * 10 + 1);
    EXPECT_EQ(int16At(slot, 2), static_cast<int>(std::lround(minutes)));
    EXPECT_EQ(slot.substr(4, 8), std::string("\x61\xff\x58\x1f\x60\x23\x5a\x1c", 8));

    // Back at the main menu, without its notice lines (the updating notice
    // still counted as a message).
    EXPECT_EQ(t.record.state, stages::mainMenu);
    EXPECT_EQ(t.record.screenId, 1);
    EXPECT_EQ(withoutTrailingBlanks(t.row(22)), "");
    EXPECT_EQ(withoutTrailingBlanks(t.row(23)), "");
}

TEST(DeskSitting, TwoSittingsAddTwoSlots)
{
    Tutor t;
    setUp(t);
    for (int sitting = 1; sitting <= 2; ++sitting) {
        lessonOfBob(t);
        t.run("desk");
        ASSERT_TRUE(t.scenarioEnded);
    }
    const std::string after = fileBytes(bobsFile(t));
    EXPECT_EQ(int16At(after, 45), 4);
    for (int n : { 3, 4 })
        EXPECT_EQ(int16At(after, static_cast<std::size_t>(2560 + 16 * (n - 1))), 12201) << "slot " << n;
    EXPECT_EQ(int16At(after, 2560 + 16 * 4), 0);
}

TEST(DeskSitting, APromotionRewritesTheRosterForThatLearnerOnly)
{
    Tutor t;
    setUp(t);
    std::string roster = fileBytes(t.home / "qdcoadir.qdd");
    lessonOfBob(t);
    t.record.promotedLevel = 3;
    t.run("desk");
    ASSERT_TRUE(t.scenarioEnded);
    std::string bobBefore = "\"D\",2\r\n", bobAfter = "\"D\",3\r\n";
    roster.replace(roster.find(bobBefore), bobBefore.size(), bobAfter);
    EXPECT_EQ(fileBytes(t.home / "qdcoadir.qdd"), roster);
    EXPECT_EQ(t.record.userLevel, 3);
    EXPECT_EQ(t.record.promotedLevel, 0);
    EXPECT_EQ(int16At(fileBytes(bobsFile(t)), 45), 3) << "the sitting is recorded too";
}

TEST(DeskSitting, ALessonWithoutPromotionLeavesTheRosterFileAlone)
{
    Tutor t;
    setUp(t);
    std::filesystem::path rosterPath = t.home / "qdcoadir.qdd";
    std::string roster = fileBytes(rosterPath);
    ino_t inode = inodeOf(rosterPath);
    auto written = std::filesystem::last_write_time(rosterPath);
    lessonOfBob(t);
    t.run("desk");
    ASSERT_TRUE(t.scenarioEnded);
    EXPECT_EQ(fileBytes(rosterPath), roster);
    EXPECT_EQ(inodeOf(rosterPath), inode);
    EXPECT_EQ(std::filesystem::last_write_time(rosterPath), written);
}

// With the personal file gone, a lesson that was quit is not recorded; one
// that ended otherwise makes the file anew, also when a promotion has read
// and written the roster in between.
TEST(DeskSitting, AfterAQuitAMissingFileIsNotMadeAnew)
{
    struct Case {
        const char* what;
        std::int16_t keyCode, abortFlag, promotedLevel;
        bool madeAnew;
    };
    const Case cases[] = {
        { "confirmed quit", 9, 1, 0, false },
        { "confirmed quit with a promotion", 9, 1, 3, false },
        { "lesson left by Alt+F9", 0, 1, 0, true },
        { "lesson ended", 0, 0, 0, true },
    };
    for (const Case& c : cases) {
        Tutor t;
        setUp(t);
        std::filesystem::remove(bobsFile(t));
        lessonOfBob(t);
        t.record.keyCode = c.keyCode;
        t.record.abortFlag = c.abortFlag;
        t.record.promotedLevel = c.promotedLevel;
        t.run("desk");
        ASSERT_TRUE(t.scenarioEnded) << c.what;
        EXPECT_EQ(std::filesystem::exists(bobsFile(t)), c.madeAnew) << c.what;
        EXPECT_EQ(t.record.screenId, 1) << c.what;
        if (c.promotedLevel != 0) {
            EXPECT_NE(fileBytes(t.home / "qdcoadir.qdd").find("\"D\",3\r\n"), std::string::npos) << c.what;
        }
    }
}

// The COACH's messages inside the score board: the aim of each phase with
// its letters, the remarks on the time spent, and the sitting clock's
// five-minute marks.
#include "tests/unit/drill_coach_fixture.h"

#include <gtest/gtest.h>

namespace {

using coachtest::CoachDrill;

// Runs a fresh CoachDrill per case and reads the messages back cell by cell, as text and as
// attribute letters. The phase tests set the record's phase and letter lists before phaseMessage
// prints. The clock tests advance the backend, whose time is in microseconds; sittingClock turns
// it into a mark to announce and the next mark due, and restMessage prints and clears the waiting
// mark. Its wording hangs on a random number, so the tests seed the platform's generator first.
constexpr std::int64_t minute = 60'000'000;

// Puts one blank between letters, so "kd" becomes "k d". The text must not be empty, because
// pop_back on an empty string is undefined.
std::string spaced(std::string_view letters)
{
    std::string out;
    for (char ch : letters) {
        out += ch;
        out += ' ';
    }
    out.pop_back();
    return out;
}

std::string attributes(const CoachDrill& f, int row, int column, std::size_t length)
{
    return rowAttributes(f.platform.console.buffer(), row).substr(static_cast<std::size_t>(column - 1), length);
}

TEST(DrillCoachPhaseMessage, PhaseOneNamesTheLettersOfTheSet)
{
    CoachDrill f;
    f.d.drawScoreBoard();
    f.d.phaseMessage();
    EXPECT_EQ(f.d.heading(), " Stressing Accuracy--get it right ");
    std::string letters = f.r().drillSet.str().substr(0, static_cast<std::size_t>(f.r().drillLetterCount));
    ASSERT_FALSE(letters.empty());
    EXPECT_EQ(letters[0], 'j');
    std::string expected = " Now learning... " + spaced(letters);
    EXPECT_EQ(f.text(17, 18, expected.size()), expected);
    EXPECT_EQ(attributes(f, 17, 18, expected.size()), std::string(expected.size(), 'R'));
}

TEST(DrillCoachPhaseMessage, PhaseTwoWithNothingNewBlanksRowThree)
{
    CoachDrill f;
    f.r().drillPhase = 2;
    f.r().letterOrder[2] = "jf";
    f.r().letterOrder[1] = "akdlsrueitywoqpghvmbncxz;,./'-";
    // Filling the row first makes the blank row below a proof that phaseMessage cleared it. The
    // lists above are set by hand, so the model itself has no new letters to show.
    f.con().locate(3, 1);
    f.con().print(std::string(79, 'x'));
    f.d.phaseMessage();
    EXPECT_EQ(f.row(3), std::string(80, ' '));
    EXPECT_EQ(f.row(17), std::string(80, ' '));
    EXPECT_EQ(f.d.heading(), " Stressing Accuracy--get it right ");
}

TEST(DrillCoachPhaseMessage, PhaseTwoShowsAtMostSevenNewLetters)
{
    struct Case {
        std::string learned;
        std::string message;
        std::string shown;
    };
    const Case cases[] = {
        { "k", " Great! Another letter learned... ", "k" },
        { "kd", " Great!  More letters learned... ", "kd" },
        { "kdlsrue", " Great!  More letters learned... ", "kdlsrue" },
        { "kdlsruei", " Great!  More letters learned... ", "kdlsrue" },
    };
    for (const Case& mc : cases) {
        CoachDrill f;
        // In phase 1 moveLearnedLetters takes the learned letters out of letterOrder[1], so the
        // list is saved here and put back after the move; the model's new letters remain.
        const auto toLearn = f.r().letterOrder[1];
        coachtest::learnLetters(f.d, mc.learned);
        f.d.model().moveLearnedLetters();
        f.r().letterOrder[1] = toLearn;
        f.r().drillPhase = 2;
        f.r().letterOrder[2] = "jfa" + mc.learned;
        f.d.drawScoreBoard();
        f.d.phaseMessage();
        std::string expected = mc.message + spaced(mc.shown);
        // The message for several letters is 33 cells and seven spaced letters are 13, so 46 of
        // the 47 cells are filled; an eighth letter would not fit this comparison.
        EXPECT_EQ(f.text(17, 18, 47), expected + std::string(47 - expected.size(), ' ')) << mc.learned;
        EXPECT_EQ(attributes(f, 17, 16, 50), std::string(50, 'R'));
        // Showing the letters uses them up, even the eighth of the last case, which was not on the
        // screen.
        EXPECT_EQ(f.d.model().newLetters(), "");
    }
}

TEST(DrillCoachPhaseMessage, PhaseThreeStressesSpeedAndSaysNothing)
{
    CoachDrill f;
    f.r().drillPhase = 3;
    f.d.phaseMessage();
    EXPECT_EQ(f.d.heading(), " Stressing Speed--keep going ");
    EXPECT_EQ(f.row(17), std::string(80, ' '));
}

TEST(DrillCoachSittingClock, MarksFollowTheMinutesSinceTheSittingBegan)
{
    struct Case {
        double minutes;
        int lastMark;
        int nextMark;
    };
    const Case cases[] = {
        { 4.9, 0, 5 },
        { 5.0, 0, 5 }, // a mark is passed only after its minute
        { 5.1, 5, 10 },
        { 12.3, 10, 15 },
        { 16.0, 15, 20 }, // 5, 10 and 15 passed in one line: only 15
        { 23.0, 20, 25 },
    };
    for (const Case& sc : cases) {
        CoachDrill f;
        f.backend.advance(static_cast<std::int64_t>(sc.minutes * minute));
        f.d.sittingClock();
        EXPECT_EQ(f.d.markToAnnounce(), sc.lastMark) << sc.minutes;
        EXPECT_EQ(f.d.nextMarkDue(), sc.nextMark) << sc.minutes;
        EXPECT_NEAR(f.d.minutesOfSitting(), sc.minutes, 0.01);
    }
}

TEST(DrillCoachSittingClock, MarksWaitWhileOneIsToBeAnnounced)
{
    CoachDrill f;
    f.backend.advance(12 * minute);
    f.d.sittingClock();
    EXPECT_EQ(f.d.markToAnnounce(), 10);
    // The clock now stands at 31 minutes, but mark 10 still waits, so sittingClock changes neither
    // mark. Once restMessage has cleared it, the next call passes 15, 20, 25 and 30 together,
    // keeps 30 and sets 35.
    f.backend.advance(19 * minute);
    f.d.sittingClock();
    EXPECT_EQ(f.d.markToAnnounce(), 10);
    EXPECT_EQ(f.d.nextMarkDue(), 15);
    f.platform.random.seed(coachtest::seedWhereFirstIsAbove(false));
    f.d.restMessage();
    EXPECT_EQ(f.d.markToAnnounce(), 0);
    f.d.sittingClock();
    EXPECT_EQ(f.d.markToAnnounce(), 30);
    EXPECT_EQ(f.d.nextMarkDue(), 35);
}

TEST(DrillCoachRestMessage, SecondLessonTwentyThreeMinutesIntoTheSitting)
{
    CoachDrill f;
    // The sitting began 23 minutes before this lesson's first line ended.
    f.backend.advance(23 * minute);
    f.d.sittingClock();
    f.con().locate(18, 16);
    f.con().print("left from the line before");
    // The first number after the seed picks the remark: above 0.7 suggests flexing, otherwise the
    // minutes are named. Seeding right before the call keeps earlier draws from shifting the
    // choice.
    f.platform.random.seed(coachtest::seedWhereFirstIsAbove(false));
    f.d.restMessage();
    std::string remark = " You've been learning for 20 minutes. ";
    EXPECT_EQ(f.text(17, 22, remark.size()), remark);
    EXPECT_EQ(attributes(f, 17, 22, remark.size()), std::string(remark.size(), '.'));
    // The message rows were cleared in the board's colour first.
    EXPECT_EQ(f.text(18, 16, 50), std::string(50, ' '));
    EXPECT_EQ(attributes(f, 18, 16, 50), std::string(50, 'R'));
    EXPECT_EQ(f.d.markToAnnounce(), 0);
    EXPECT_EQ(f.d.nextMarkDue(), 25);

    // Nothing more to announce until the next mark.
    f.con().locate(17, 16);
    f.con().print("kept");
    // With no mark waiting restMessage must leave before it clears the rows, or this text in the
    // message area would be lost.
    f.d.restMessage();
    EXPECT_EQ(f.text(17, 16, 4), "kept");
}

TEST(DrillCoachRestMessage, SometimesSuggestsFlexingTheFingers)
{
    CoachDrill f;
    f.backend.advance(6 * minute);
    f.d.sittingClock();
    ASSERT_EQ(f.d.markToAnnounce(), 5);
    f.platform.random.seed(coachtest::seedWhereFirstIsAbove(true));
    f.d.restMessage();
    EXPECT_EQ(f.text(17, 20, 38), " You've been working hard and well -- ");
    EXPECT_EQ(f.text(18, 20, 38), " Stop a while and flex your fingers.  ");
    EXPECT_EQ(attributes(f, 18, 20, 38), std::string(38, '.'));
    EXPECT_EQ(f.d.markToAnnounce(), 0);
}

TEST(DrillCoachShowSpaced, EveryCharacterInEverySecondColumn)
{
    CoachDrill f;
    f.con().locate(20, 10);
    f.d.showSpaced("abc");
    EXPECT_EQ(f.text(20, 10, 6), "a b c ");
    // Only the letters' own cells are R; the blanks between them read '.'. The cursor ends at 10 +
    // 2 x 3 = 16, after the last blank.
    EXPECT_EQ(attributes(f, 20, 10, 6), "R.R.R.");
    EXPECT_EQ(f.con().column(), 16);
}

} // namespace

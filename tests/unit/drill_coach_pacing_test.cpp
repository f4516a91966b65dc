// The speed goal dialogue's replies, the pace mode's thresholds, and the
// pace values behind the hint delays.
#include "tests/unit/drill_coach_fixture.h"

#include <gtest/gtest.h>

namespace {

using coachtest::CoachDrill;

// Feeds the drill with queued keys or hand-set record values, one fresh CoachDrill per case.
// speedGoalDialogue blanks its rows before it returns, so its replies are read from the last
// presented screen, not from the console buffer. The pace tests follow one chain: characters and
// waits in phaseStats feed updatePace, which renews pace, and setHintDelays derives the hint
// delays from the first mode's pace. choosePaceMode picks the mode from the line's speed and the
// mode before.
struct GoalCase {
    int best;
    std::string typed;
    std::string reply;
    int column;
};

constexpr const char* tooFast = " The COACH isn't that fast. ";
constexpr const char* gains = " Gains of over 10 wpm take dedication! ";
constexpr const char* great = " Great! Happy Stroking! ";
constexpr const char* resting = " Planning to rest a little?? ";
constexpr const char* accuracy = " Accuracy comes from working for speed. ";
constexpr const char* notThatBad = " Things won't be that bad, will they? ";

TEST(DrillCoachSpeedGoal, EachReplyOnRow18AtItsColumn)
{
    // With a best of 40 the distance decides: 51 is 11 above and draws gains, while 50, just 10
    // above, draws great; 36 is 4 below and draws resting, 35 and 31 draw accuracy, and 30, 10
    // below, draws notThatBad. An empty field is answered like 0. With a best of 0 the goals 0 and
    // 255 both draw great.
    const GoalCase cases[] = {
        { 0, "256", tooFast, 26 },
        { 240, "255", gains, 20 },
        { 0, "0", great, 28 },
        { 0, "255", great, 28 },
        { 0, "", great, 28 },
        { 40, "51", gains, 20 },
        { 40, "50", great, 28 },
        { 40, "45", great, 28 },
        { 40, "36", resting, 25 },
        { 40, "35", accuracy, 20 },
        { 40, "31", accuracy, 20 },
        { 40, "30", notThatBad, 21 },
        { 40, "", notThatBad, 21 },
        { 40, "-5", notThatBad, 21 },
    };
    for (const GoalCase& gc : cases) {
        SCOPED_TRACE("best " + std::to_string(gc.best) + " goal '" + gc.typed + "'");
        CoachDrill f;
        f.r().bestSpeed = static_cast<std::int16_t>(gc.best);
        f.backend.type(gc.typed + "\r");
        f.d.speedGoalDialogue();
        EXPECT_EQ(f.r().abortFlag, 0);
        // The reply stands during the pause, the last screen shown.
        std::string reply = rowText(f.backend.lastPresented(), 18);
        EXPECT_EQ(reply.substr(static_cast<std::size_t>(gc.column - 1), gc.reply.size()), gc.reply);
        EXPECT_EQ(reply.substr(0, static_cast<std::size_t>(gc.column - 1)), std::string(static_cast<std::size_t>(gc.column - 1), ' '));
    }
}

TEST(DrillCoachSpeedGoal, AsksAtColumn21AndReadsThreeCharactersFromColumn54)
{
    CoachDrill f;
    // Keys past the third overwrite the last cell, so 123456 leaves 126. The 33 cells of the
    // question put the field at 21 + 33 = 54.
    f.backend.type("123456\r");
    std::int64_t start = f.backend.nowMicros();
    f.d.speedGoalDialogue();
    const ScreenBuffer& shown = f.backend.lastPresented();
    EXPECT_EQ(rowText(shown, 17).substr(20, 41), " My speed goal for this time is  126wpm. ");
    EXPECT_FLOAT_EQ(f.d.speedGoal(), 126.0f);
    // The reply stands for 3000 delay units, then rows 17 and 18 are blank
    // in the board's reverse colour from column 16 for 50 columns.
    EXPECT_GE(f.backend.nowMicros() - start, static_cast<std::int64_t>(3000 * delayIterationMicros));
    for (int row = 17; row <= 18; ++row) {
        EXPECT_EQ(f.text(row, 16, 50), std::string(50, ' '));
        EXPECT_EQ(rowAttributes(f.con().buffer(), row).substr(15, 50), std::string(50, 'R'));
    }
}

TEST(DrillCoachSpeedGoal, EscapeAnsweredNoKeepsTheTextTyped)
{
    CoachDrill f;
    f.r().bestSpeed = 40;
    // The 4 typed before the escape is still the goal, and being 36 below the best of 40 it draws
    // notThatBad.
    f.backend.type("4");
    f.backend.key(keys::esc);
    f.backend.type("n\r");
    f.d.speedGoalDialogue();
    EXPECT_EQ(f.r().abortFlag, 0);
    EXPECT_FLOAT_EQ(f.d.speedGoal(), 4.0f);
    EXPECT_EQ(rowText(f.backend.lastPresented(), 18).substr(20, 38), notThatBad);
}

TEST(DrillCoachSpeedGoal, EscapeAnsweredYesEndsTheLessonBeforeAnyReply)
{
    CoachDrill f;
    f.backend.type("4");
    f.backend.key(keys::esc);
    f.backend.type("y\r");
    f.d.speedGoalDialogue();
    EXPECT_EQ(f.r().abortFlag, 1);
    EXPECT_EQ(f.r().state, stages::lessonLeft);
    EXPECT_EQ(f.row(18).find("Great"), std::string::npos);
}

TEST(DrillCoachPaceMode, HintsGoOffAbove50AndComeBackBelow30)
{
    struct Case {
        int modeBefore;
        int lineSpeed;
        int modeAfter;
    };
    // Both limits are exclusive, so 50 keeps mode 1 and 30 keeps mode 2. Between them the mode
    // before decides, which keeps a learner near one limit from switching on every line.
    const Case cases[] = {
        { 1, 0, 1 }, { 1, 30, 1 }, { 1, 50, 1 }, { 1, 51, 2 },
        { 2, 51, 2 }, { 2, 50, 2 }, { 2, 30, 2 }, { 2, 29, 1 },
    };
    for (const Case& pc : cases) {
        CoachDrill f;
        f.r().paceMode = static_cast<std::int16_t>(pc.modeBefore);
        f.r().lineSpeed = static_cast<std::int16_t>(pc.lineSpeed);
        f.d.model().choosePaceMode();
        EXPECT_EQ(f.r().paceMode, pc.modeAfter) << "mode " << pc.modeBefore << " speed " << pc.lineSpeed;
    }
}

// The new pace is the mean of the old pace and waits / chars, rounded to the nearest whole number.
// A count of 0 or less leaves the pace alone, as there is nothing to divide by.
TEST(DrillCoachPace, UpdateAveragesTheOldPaceWithTheWaitPerCharacter)
{
    struct Case {
        float chars;
        float waits;
        int pace;
        int expected;
    };
    const Case cases[] = {
        { 10, 50, 70, 38 },  // (5 + 70) / 2 = 37.5: halves away from zero
        { 10, 45, 70, 37 },  // 37.25
        { 4, 2, 1, 1 },      // 0.75
        { 3, 1, 0, 0 },      // 0.1667
        { 0, 100, 70, 70 },  // no characters in that mode: the pace stays
        { -1, 100, 70, 70 },
    };
    for (const Case& pc : cases) {
        CoachDrill f;
        // Phase 2, pace mode 1 (k = 3 and 5); mode 2 has no characters.
        f.r().phaseStats[1][3] = pc.chars;
        f.r().phaseStats[1][5] = pc.waits;
        // pace is indexed by the mode less one and then by the phase itself, while phaseStats
        // takes the phase less one. The 70 expected in the other cells is the fixture's starting
        // pace.
        f.r().pace[0][2] = static_cast<std::int16_t>(pc.pace);
        f.d.model().updatePace(2);
        EXPECT_EQ(f.r().pace[0][2], pc.expected) << pc.chars << " " << pc.waits << " " << pc.pace;
        EXPECT_EQ(f.r().pace[1][2], 70);
        EXPECT_EQ(f.r().pace[0][1], 70);
        EXPECT_EQ(f.r().pace[0][3], 70);
    }
}

TEST(DrillCoachPace, UpdateTreatsBothModesOfThePhase)
{
    CoachDrill f;
    f.r().phaseStats[2][3] = 20;
    f.r().phaseStats[2][5] = 200; // mode 1: 10 a key
    f.r().phaseStats[2][4] = 10;
    f.r().phaseStats[2][6] = 30; // mode 2: 3 a key
    // paceMode is still 1 here, yet mode 2 is renewed too: (10 + 70) / 2 = 40 for mode 1, and (3 +
    // 70) / 2 = 36.5, rounded up, for mode 2.
    f.d.model().updatePace(3);
    EXPECT_EQ(f.r().pace[0][3], 40);
    EXPECT_EQ(f.r().pace[1][3], 37); // 36.5
}

TEST(DrillCoachPace, HintDelaysFollowTheFirstModesPaceUpToTenWaitUnits)
{
    struct Case {
        int pace;
        int speedFactor;
        int base;
    };
    // The base is the smaller of the phase's pace and 10 x speedFactor: with factor 3 the limit is
    // 30, so a pace of 70 gives 30 and 25 stays 25. A pace of 0 gives delays of 0.
    const Case cases[] = { { 70, 1, 10 }, { 10, 1, 10 }, { 6, 1, 6 }, { 0, 1, 0 }, { 70, 3, 30 }, { 25, 3, 25 } };
    for (const Case& hc : cases) {
        CoachDrill f;
        f.r().speedFactor = static_cast<std::int16_t>(hc.speedFactor);
        f.r().pace[0][2] = static_cast<std::int16_t>(hc.pace);
        f.r().pace[1][2] = 1; // the second mode's pace plays no part
        f.d.model().setHintDelays(2);
        EXPECT_EQ(f.r().hintBase, hc.base);
        EXPECT_EQ(f.r().fingerHintPolls, 2 * hc.base);
        EXPECT_EQ(f.r().keyHintPolls, 4 * hc.base);
    }
}

} // namespace

// The learning model: progress counters, learned letters and the lists they
// move between, the ends of series in the three phases with the word and
// letter switches, new cycles and promotion.
#include "tests/unit/drill_coach_fixture.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

using coachtest::CoachDrill;
using drill::LoopStep;

// One letter number of a scored line.
struct Letter {
    char ch;
    int count;
    int errors = 0;
    float time = 1.0f; // wait units over the line
};

void scoredLine(CoachDrill& f, std::initializer_list<Letter> letters)
{
    f.d.lineTables() = drill::LineTables {};
    int n = 0;
    for (const Letter& l : letters) {
        ++n;
        auto i = static_cast<std::size_t>(n);
        f.d.lineTables().letterCode[i] = static_cast<std::int16_t>(static_cast<unsigned char>(l.ch));
        f.d.lineTables().letterCount[i] = static_cast<std::int16_t>(l.count);
        f.d.lineTables().letterErrors[i] = static_cast<std::int16_t>(l.errors);
        f.d.lineTables().letterTime[i] = l.time;
    }
    f.r().distinctCount = static_cast<std::int16_t>(n);
}

int progress(CoachDrill& f, char ch) { return f.r().letterProgress[static_cast<unsigned char>(ch)]; }

TEST(DrillCoachProgress, PhaseOneLearnsALetterAtElevenCorrectKeys)
{
    CoachDrill f;
    scoredLine(f, { { 'j', 6 }, { 'f', 5 }, { ' ', 2 } });
    f.d.model().updateProgress();
    EXPECT_EQ(progress(f, 'j'), 6);
    EXPECT_EQ(progress(f, ' '), 0); // the blank has no progress
    EXPECT_EQ(f.d.model().learnedInRound(), 0);

    scoredLine(f, { { 'j', 5 }, { 'f', 5 } });
    f.d.model().updateProgress();
    EXPECT_EQ(progress(f, 'j'), 12); // reached 11: learned, and one above
    EXPECT_EQ(progress(f, 'f'), 10);
    EXPECT_EQ(f.d.model().learnedInRound(), 1);
    EXPECT_EQ(f.d.model().learnedLetters(), "j");
}

TEST(DrillCoachProgress, PhaseOneCountsAnErrorTwiceAndCapsAtTheThreshold)
{
    struct Case {
        int before;
        int count;
        int errors;
        int after;
    };
    const Case cases[] = {
        { 5, 3, 2, 4 },    // two errors cost 4
        { 0, 1, 3, -5 },   // the counter may go below 0
        { 9, 20, 0, 12 },  // capped at 11, so learned
        { 12, 1, 0, 12 },  // a learned letter comes back to 11 and counts again
        { 11, 0, 5, 11 },  // a letter only at the first position is skipped
    };
    for (const Case& pc : cases) {
        CoachDrill f;
        f.r().letterProgress['k'] = static_cast<std::int16_t>(pc.before);
        scoredLine(f, { { 'k', pc.count, pc.errors } });
        f.d.model().updateProgress();
        EXPECT_EQ(progress(f, 'k'), pc.after) << pc.before << " " << pc.count << " " << pc.errors;
    }
}

TEST(DrillCoachProgress, LaterPhasesCountOnlyKeysTypedWithinTheirPace)
{
    // fast = nearest(0.8 x 70) = 56 wait units a key.
    // A letter learned before stands one above the threshold (17 in phase
    // 2, 23 in phase 3); only keys within the pace bring it back to the
    // threshold, where it is learned again.
    struct Case {
        int phase;
        int level;
        int sittings;
        float time;
        int before;
        int after;
        int learned;
    };
    const Case cases[] = {
        { 2, 1, 5, 4 * 56.0f, 12, 12 + 4 - 1, 0 },
        { 2, 1, 5, 4 * 56.5f, 12, 12, 0 },          // slower than the pace: no change
        { 2, 1, 5, 4 * 56.0f, 18, 18, 1 },
        { 2, 1, 5, 4 * 56.5f, 18, 18, 0 },
        { 3, 2, 2, 4 * 56.0f, 12, 12 + 4 - 1, 0 },  // an Intermediate in the early sittings
        { 3, 2, 2, 4 * 56.0f, 24, 24, 1 },
        { 3, 2, 2, 4 * 56.5f, 24, 24, 0 },
        { 3, 1, 2, 4 * 10.0f, 12, 12, 0 },          // a Beginner's words never count
        { 3, 2, 3, 4 * 10.0f, 12, 12, 0 },
    };
    for (const Case& pc : cases) {
        CoachDrill f;
        f.r().drillPhase = static_cast<std::int16_t>(pc.phase);
        f.r().userLevel = static_cast<std::int16_t>(pc.level);
        f.r().sessionCount = static_cast<std::int16_t>(pc.sittings);
        f.r().letterProgress['d'] = static_cast<std::int16_t>(pc.before);
        scoredLine(f, { { 'd', 4, 1, pc.time } });
        f.d.model().updateProgress();
        EXPECT_EQ(progress(f, 'd'), pc.after) << "phase " << pc.phase << " time " << pc.time;
        EXPECT_EQ(f.d.model().learnedInRound(), pc.learned) << "phase " << pc.phase << " time " << pc.time;
        EXPECT_EQ(f.d.model().learnedLetters().size(), static_cast<std::size_t>(pc.learned)) << "phase " << pc.phase << " time " << pc.time;
    }
}

TEST(DrillCoachProgress, PaceOfTheSecondModeInPaceModeTwo)
{
    CoachDrill f;
    f.r().drillPhase = 2;
    f.r().paceMode = 2;
    f.r().pace[1][2] = 10; // fast = 8
    f.r().letterProgress['a'] = 12;
    f.r().letterProgress['s'] = 12;
    scoredLine(f, { { 'a', 2, 0, 16.0f }, { 's', 2, 0, 17.0f } });
    f.d.model().updateProgress();
    EXPECT_EQ(progress(f, 'a'), 14);
    EXPECT_EQ(progress(f, 's'), 12);
}

TEST(DrillCoachProgress, LearnedListHoldsEachCharacterOnce)
{
    CoachDrill f;
    f.r().drillPhase = 3;
    f.r().userLevel = 2;
    f.r().sessionCount = 0;
    // Words typed well again and again: every line learns them anew.
    for (int line = 0; line < 200; ++line) {
        scoredLine(f, { { 't', 30 }, { 'h', 30 }, { 'e', 30 } });
        f.d.model().updateProgress();
    }
    EXPECT_EQ(f.d.model().learnedInRound(), 3 * 200);
    EXPECT_EQ(f.d.model().learnedLetters(), "the");

    // Every character above the blank fits.
    CoachDrill all;
    all.r().drillPhase = 3;
    all.r().userLevel = 2;
    for (int ch = 33; ch <= 127; ++ch) {
        for (int round = 0; round < 2; ++round) {
            scoredLine(all, { { static_cast<char>(ch), 30 } });
            all.d.model().updateProgress();
        }
    }
    ASSERT_EQ(all.d.model().learnedLetters().size(), 95u);
    EXPECT_EQ(all.d.model().learnedLetters().back(), '\x7f');
}

TEST(DrillCoachProgress, MovingLearnedLettersStoresTheListsOnlyInPhaseOne)
{
    CoachDrill f;
    coachtest::learnLetters(f.d, "f1"); // '1' is not in the list to learn: nothing to move
    f.d.model().moveLearnedLetters();
    EXPECT_EQ(f.r().letterOrder[1], "jakdlsrueitywoqpghvmbncxz;,./'-");
    EXPECT_EQ(f.r().letterOrder[2], "f");
    EXPECT_EQ(f.d.model().newLetters(), "f");
    EXPECT_EQ(f.d.model().learnedLetters(), "");

    // Phase 2: the move only reaches the new letters' text.
    f.r().drillPhase = 2;
    f.r().letterOrder[2] = "fj";
    coachtest::learnLetters(f.d, "j");
    f.d.model().moveLearnedLetters();
    EXPECT_EQ(f.r().letterOrder[2], "fj");
    EXPECT_EQ(f.r().letterOrder[3], "");
    EXPECT_EQ(f.d.model().newLetters(), "fj");
    EXPECT_EQ(f.d.model().learnedLetters(), "");

    // Nothing to move: the list keeps its entries.
    coachtest::learnLetters(f.d, "q");
    f.d.model().moveLearnedLetters();
    EXPECT_EQ(f.d.model().learnedLetters(), "q");
}

TEST(DrillCoachSeries, PhaseOneRunsItsLengthOrEndsWithALearnedLetter)
{
    CoachDrill f;
    EXPECT_EQ(f.d.endOfLine(), LoopStep::NextLine);
    EXPECT_EQ(f.d.model().seriesLines(), 1);

    // A learned letter typed again ends the series, long before its
    // length, but is not moved.
    f.d.model().setSeries(5, f.d.model().seriesLines());
    f.r().letterOrder[1] = "akdlsrueitywoqpghvmbncxz;,./'-";
    f.r().letterOrder[2] = "jf";
    f.r().letterProgress['j'] = 12;
    scoredLine(f, { { 'j', 3 } });
    f.d.model().updateProgress();
    EXPECT_EQ(f.d.model().learnedInRound(), 1);
    EXPECT_EQ(f.d.endOfLine(), LoopStep::SeriesStart);
    EXPECT_EQ(f.r().letterOrder[1], "akdlsrueitywoqpghvmbncxz;,./'-");
    EXPECT_EQ(f.r().letterOrder[2], "jf");
    EXPECT_EQ(f.d.model().learnedLetters(), "j");
    // Two letters learned so far: phase 2 with sets of 4 and series of 2.
    EXPECT_EQ(f.r().drillPhase, 2);
    EXPECT_EQ(f.d.model().firstCount(), 4);
    EXPECT_EQ(f.d.model().targetSize(), 4);
    EXPECT_EQ(f.d.model().seriesLength(), 2);
    EXPECT_EQ(f.d.model().seriesLines(), 0);
    EXPECT_EQ(f.d.model().learnedInRound(), 0);
}

TEST(DrillCoachSeries, PhaseOneEndSetsPhaseTwoByTheLettersLearned)
{
    struct Case {
        int learned;
        int setSize;
        int length;
    };
    const Case cases[] = { { 1, 4, 1 }, { 3, 4, 3 }, { 6, 6, 3 } };
    for (const Case& sc : cases) {
        CoachDrill f;
        std::string order = f.r().fullOrder.str();
        f.r().letterOrder[1] = order.substr(static_cast<std::size_t>(sc.learned));
        f.r().letterOrder[2] = order.substr(0, static_cast<std::size_t>(sc.learned));
        f.r().pace[0][1] = 8;
        f.d.model().setSeries(2, 1);
        EXPECT_EQ(f.d.endOfLine(), LoopStep::SeriesStart);
        EXPECT_EQ(f.r().drillPhase, 2);
        EXPECT_EQ(f.d.model().firstCount(), sc.setSize);
        EXPECT_EQ(f.d.model().targetSize(), sc.setSize);
        EXPECT_EQ(f.d.model().seriesLength(), sc.length);
        EXPECT_EQ(f.r().fingerHintPolls, 16); // the hints follow phase 1's pace
    }
}

TEST(DrillCoachSeries, PhaseOneEndUpdatesItsPace)
{
    CoachDrill f;
    f.r().phaseStats[0][3] = 100;
    f.r().phaseStats[0][5] = 1000;
    f.d.model().setSeries(2, 1);
    f.d.endOfLine();
    EXPECT_EQ(f.r().pace[0][1], 40);
    EXPECT_EQ(f.r().pace[0][2], 70);
}

TEST(DrillCoachSeries, PhaseTwoEndsWhenThreeLettersReachSeventeen)
{
    for (int reaching : { 2, 3 }) {
        CoachDrill f;
        f.r().drillPhase = 2;
        f.d.model().setSeries(3);
        f.r().wordRangeHigh = 5;
        for (char ch : std::string("jfa"))
            f.r().letterProgress[static_cast<unsigned char>(ch)] = 12;
        f.r().letterProgress['a'] = static_cast<std::int16_t>(reaching == 3 ? 12 : 0);
        scoredLine(f, { { 'j', 5 }, { 'f', 5 }, { 'a', 5 } });
        f.d.model().updateProgress();
        EXPECT_EQ(f.d.model().learnedInRound(), reaching);
        EXPECT_EQ(progress(f, 'j'), 18);
        LoopStep step = f.d.endOfLine();
        if (reaching == 3) {
            EXPECT_EQ(step, LoopStep::SeriesStart);
            EXPECT_EQ(f.r().drillPhase, 3);
        } else {
            EXPECT_EQ(step, LoopStep::NextLine);
            EXPECT_EQ(f.r().drillPhase, 2);
        }
    }
}

TEST(DrillCoachSeries, WordSwitchByTheDrillSetsReach)
{
    struct Case {
        int wordRangeHigh;
        int phase;
        int length;
    };
    // Phase 1 with nothing learned yet goes to the word switch.
    const Case cases[] = { { 2, 1, 2 }, { 3, 3, 1 }, { 4, 3, 1 }, { 5, 3, 4 }, { 26, 3, 4 } };
    for (const Case& wc : cases) {
        CoachDrill f;
        f.r().wordRangeHigh = static_cast<std::int16_t>(wc.wordRangeHigh);
        f.r().pace[0][2] = 6;
        f.r().pace[0][3] = 7;
        f.d.model().setSeries(2, 1);
        EXPECT_EQ(f.d.endOfLine(), LoopStep::SeriesStart);
        EXPECT_EQ(f.r().drillPhase, wc.phase) << wc.wordRangeHigh;
        EXPECT_EQ(f.d.model().seriesLength(), wc.length) << wc.wordRangeHigh;
        EXPECT_EQ(f.d.model().seriesLines(), 0);
        // Words take phase 2's pace for the hints, letters phase 3's.
        EXPECT_EQ(f.r().hintBase, wc.phase == 3 ? 6 : 7);
        EXPECT_EQ(f.d.model().wordMode(), drill::wordModePlain); // a Beginner
    }
}

TEST(DrillCoachSeries, WordSwitchChoosesSentencesForHigherLevelsByChance)
{
    for (bool above : { true, false }) {
        for (int level : { 1, 2, 3 }) {
            CoachDrill f;
            f.r().userLevel = static_cast<std::int16_t>(level);
            f.r().wordRangeHigh = 10;
            f.platform.random.seed(coachtest::seedWhereFirstIsAbove(above));
            f.d.model().setSeries(2, 1);
            f.d.endOfLine();
            bool sentences = level >= 2 && above;
            EXPECT_EQ(f.d.model().wordMode(), sentences ? drill::wordModeSentences : drill::wordModePlain)
                << level << " " << above;
        }
    }
}

TEST(DrillCoachSeries, PhaseThreeLineWithANewHighDoesNotCount)
{
    CoachDrill f;
    f.r().drillPhase = 3;
    f.d.model().setSeries(1, 1);
    // 50 characters in 15 s, 40 words per minute: a new high, then the
    // same speed again.
    auto typed = [&] {
        f.r().lineChars = 50;
        f.r().lineErrors = 0;
        f.r().clockStart = { 10, 0, 0, 0 };
        f.r().clockEnd = { 10, 0, 15, 0 };
        return f.d.model().scoreLine();
    };
    EXPECT_TRUE(typed().newHighSpeed);
    EXPECT_EQ(f.d.endOfLine(), LoopStep::NextLine);
    EXPECT_EQ(f.d.model().seriesLines(), 1);
    EXPECT_FALSE(typed().newHighSpeed);
    EXPECT_EQ(f.d.endOfLine(), LoopStep::SeriesStart);
    EXPECT_EQ(f.r().drillPhase, 1);
}

TEST(DrillCoachSeries, PhaseThreeEndsEarlyOnASlowLineFromTheSecondSeries)
{
    CoachDrill f;
    f.r().drillPhase = 3;
    f.d.model().setSeries(4);
    f.r().phaseStats[2][0] = 40;
    f.r().lineSpeed = 10;
    // The first phase-3 series of a lesson has no speed floor.
    EXPECT_EQ(f.d.endOfLine(), LoopStep::NextLine);
    // Once it ends, the next phase-3 series has one.
    f.d.model().setSeries(0);
    EXPECT_EQ(f.d.endOfLine(), LoopStep::SeriesStart);
    EXPECT_FLOAT_EQ(f.d.model().speedFloor(), 0.75f);
    f.r().drillPhase = 3;
    f.d.model().setSeries(4);
    f.r().lineSpeed = 30; // exactly three quarters of 40: goes on
    EXPECT_EQ(f.d.endOfLine(), LoopStep::NextLine);
    f.r().lineSpeed = 29;
    EXPECT_EQ(f.d.endOfLine(), LoopStep::SeriesStart);
}

TEST(DrillCoachSeries, LetterSwitchAfterWordsStartsLettersAgain)
{
    CoachDrill f;
    // An Intermediate learns the seventh letter of the order in phase 1,
    // goes on to phase 2 with seven letters learned, then to sentences in
    // phase 3.
    f.r().userLevel = 2;
    std::string order = f.r().fullOrder.str();
    const std::string seventh = order.substr(6, 1);
    f.r().letterOrder[1] = order.substr(6);
    f.r().letterOrder[2] = order.substr(0, 6);
    coachtest::learnLetters(f.d, seventh);
    EXPECT_EQ(f.d.endOfLine(), LoopStep::SeriesStart);
    ASSERT_EQ(f.r().drillPhase, 2);
    EXPECT_EQ(f.d.model().firstCount(), 7);
    EXPECT_EQ(f.d.model().targetSize(), 7);
    f.r().wordRangeHigh = 10;
    f.platform.random.seed(coachtest::seedWhereFirstIsAbove(true));
    f.d.model().setSeries(1, 1);
    EXPECT_EQ(f.d.endOfLine(), LoopStep::SeriesStart);
    ASSERT_EQ(f.r().drillPhase, 3);
    EXPECT_EQ(f.d.model().newLetters(), seventh);
    EXPECT_EQ(f.d.model().wordMode(), drill::wordModeSentences);

    f.d.model().setSeries(1, 1);
    f.r().pace[0][3] = 5;
    f.r().phaseStats[2][3] = 10;
    f.r().phaseStats[2][5] = 30;
    EXPECT_EQ(f.d.endOfLine(), LoopStep::SeriesStart);
    EXPECT_EQ(f.r().drillPhase, 1);
    EXPECT_EQ(f.d.model().firstCount(), 2);
    EXPECT_EQ(f.d.model().targetSize(), 4);
    EXPECT_EQ(f.d.model().seriesLength(), 2);
    EXPECT_EQ(f.d.model().seriesLines(), 0);
    EXPECT_EQ(f.d.model().newLetters(), "");
    EXPECT_FLOAT_EQ(f.d.model().speedFloor(), 0.75f);
    EXPECT_EQ(f.d.model().wordMode(), drill::wordModePlain);
    EXPECT_EQ(f.r().pace[0][3], 4);   // (3 + 5) / 2
    EXPECT_EQ(f.r().hintBase, 4);     // from the pace just updated
    EXPECT_EQ(f.r().cyclesCompleted, 0);
}

// A learner who has learned every letter, with a ranking that puts a, s
// and d ahead of f and j.
void everyLetterLearned(CoachDrill& f, int averageSpeed, int level, int sittings)
{
    // k, learned last, is still to be shown.
    coachtest::learnLetters(f.d, "k");
    f.d.model().moveLearnedLetters();
    f.r().letterOrder[2] = f.r().letterOrder[1];
    f.r().letterOrder[1] = "";
    f.r().letterOrder[3] = "x";
    f.r().letterOrder[4] = "y";
    f.r().drillSet = "jf \r";
    f.r().averageSpeed = static_cast<std::int16_t>(averageSpeed);
    f.r().userLevel = static_cast<std::int16_t>(level);
    f.r().sessionCount = static_cast<std::int16_t>(sittings);
    const std::pair<char, float> waits[] = { { 'a', 1 }, { 's', 2 }, { 'd', 3 }, { 'f', 4 }, { 'j', 5 } };
    for (auto [ch, wait] : waits) {
        f.r().charCount[0][static_cast<unsigned char>(ch)] = 10;
        f.r().charTime[0][static_cast<unsigned char>(ch)] = 10 * wait;
    }
    for (int ch = 0; ch < 128; ++ch)
        f.r().letterProgress[ch] = 12;
}

TEST(DrillCoachCycle, SlowBeginnerLearnsTheWholeOrderAgain)
{
    CoachDrill f;
    everyLetterLearned(f, 25, 1, 5);
    f.d.model().newCycle();
    EXPECT_EQ(f.r().cyclesCompleted, 1);
    EXPECT_EQ(f.r().letterOrder[1], f.r().fullOrder);
    EXPECT_EQ(f.r().letterOrder[2], "");
    EXPECT_EQ(f.r().letterOrder[3], "");
    EXPECT_EQ(f.r().letterOrder[4], "");
    EXPECT_EQ(f.r().fastestLetters, "asd"); // ranked all the same
    for (int ch = 0; ch < 128; ++ch)
        ASSERT_EQ(f.r().letterProgress[ch], 0) << ch;
}

TEST(DrillCoachCycle, OthersLearnTheSlowHalfAgainSlowestFirst)
{
    struct Case {
        int averageSpeed;
        int level;
        int sittings;
    };
    const Case cases[] = { { 30, 1, 5 }, { 25, 2, 5 }, { 25, 1, 20 } };
    for (const Case& cc : cases) {
        CoachDrill f;
        everyLetterLearned(f, cc.averageSpeed, cc.level, cc.sittings);
        f.d.model().newCycle();
        EXPECT_EQ(f.r().cyclesCompleted, 1);
        EXPECT_EQ(f.r().letterOrder[1], "jfklrueitywoqpghvmbncxz;,./'-");
        EXPECT_EQ(f.r().letterOrder[2], "asd");
        EXPECT_EQ(f.r().letterOrder[3], "");
        EXPECT_EQ(f.r().letterOrder[4], "");
        EXPECT_EQ(f.d.model().newLetters(), "");
        EXPECT_EQ(f.r().drillSet, "");
        EXPECT_EQ(f.r().letterProgress['a'], 0);
    }
}

TEST(DrillCoachCycle, LetterSwitchWithNothingLeftStartsANewCycleInPhaseOne)
{
    CoachDrill f;
    everyLetterLearned(f, 25, 1, 5);
    f.r().drillPhase = 3;
    f.d.model().setSeries(1, 1);
    EXPECT_EQ(f.d.endOfLine(), LoopStep::SeriesStart);
    EXPECT_EQ(f.r().cyclesCompleted, 1);
    EXPECT_EQ(f.r().drillPhase, 1);
    EXPECT_EQ(f.d.model().seriesLength(), 2);
    EXPECT_EQ(f.r().letterOrder[1], f.r().fullOrder);
}

TEST(DrillCoachCycle, AnEmptyTeachingOrderCannotHoldTheLetterSwitch)
{
    CoachDrill f;
    everyLetterLearned(f, 25, 1, 5);
    f.r().fullOrder = "";
    f.r().drillPhase = 3;
    f.d.model().setSeries(1, 1);
    EXPECT_EQ(f.d.endOfLine(), LoopStep::SeriesStart);
    EXPECT_EQ(f.r().cyclesCompleted, 1);
}

struct PromotionCase {
    int level;
    int speed;
    int accuracy;
    bool cycle;
    int promoted; // -1: left as it was
    std::string name;
};

TEST(DrillCoachPromotion, ByLevelNetSpeedAndACompletedCycle)
{
    const PromotionCase cases[] = {
        { 2, 75, 80, true, 3, " ADVANCED! " },
        { 1, 35, 80, true, 2, " INTERMEDIATE! " },
        { 1, 34, 80, true, 0, "" },      // net 27
        { 2, 74, 80, true, 0, "" },      // net 59
        { 2, 35, 80, true, 0, "" },      // an Intermediate needs 60
        { 3, 99, 100, true, 0, "" },     // no level above Advanced
        { 2, 75, 80, false, -1, "" },    // no cycle, no promotion
        { 1, 100, 100, false, -1, "" },
    };
    for (const PromotionCase& pc : cases) {
        SCOPED_TRACE(std::to_string(pc.level) + " " + std::to_string(pc.speed) + " " + std::to_string(pc.cycle));
        CoachDrill f;
        f.r().userLevel = static_cast<std::int16_t>(pc.level);
        f.r().lessonAverageSpeedWords = static_cast<std::int16_t>(pc.speed);
        f.r().lessonAverageAccuracyWords = static_cast<std::int16_t>(pc.accuracy);
        f.r().promotedLevel = 7;
        // The lesson began with none: a cycle completed since, or none.
        f.r().cyclesCompleted = static_cast<std::int16_t>(pc.cycle ? 1 : 0);
        f.backend.type(" ");
        f.d.checkPromotion();
        EXPECT_EQ(f.r().promotedLevel, pc.promoted < 0 ? 7 : pc.promoted);
        if (pc.name.empty()) {
            EXPECT_EQ(f.row(17).find("promoted"), std::string::npos);
            EXPECT_EQ(f.backend.pendingKeys(), 1u);
            continue;
        }
        EXPECT_EQ(f.text(17, 21, 38), " Super progress!  You are promoted to ");
        int column = (80 - static_cast<int>(pc.name.size())) / 2;
        EXPECT_EQ(f.text(18, column, pc.name.size()), pc.name);
        EXPECT_EQ(f.text(22, 26, 30), " Press Space Bar to continue. ");
        EXPECT_EQ(f.backend.pendingKeys(), 0u);
    }
}

TEST(DrillCoachPromotion, AQuitAtTheKeyWaitKeepsTheLessonForDesk)
{
    // The lesson was left by a confirmed quit (state 5, keyCode 9) or by
    // Alt+F9 in the goal field (keyCode 0); ESC at the promotion's key wait,
    // answered either way, leaves the record as the leaving set it.
    struct Case {
        int keyCode;
        const char* answer;
    };
    for (const Case& qc : { Case { 9, "y\r" }, Case { 9, "n\r" }, Case { 0, "y\r" } }) {
        SCOPED_TRACE(std::to_string(qc.keyCode) + " " + qc.answer);
        CoachDrill f;
        f.r().userLevel = 1;
        f.r().lessonAverageSpeedWords = 35;
        f.r().lessonAverageAccuracyWords = 80;
        f.r().cyclesCompleted = 1;
        f.r().state = stages::lessonLeft;
        f.r().keyCode = static_cast<std::int16_t>(qc.keyCode);
        f.r().abortFlag = 1;
        f.backend.key(keys::esc);
        f.backend.type(qc.answer);
        f.d.checkPromotion();
        EXPECT_EQ(f.r().promotedLevel, 2);
        EXPECT_EQ(f.r().state, stages::lessonLeft);
        EXPECT_EQ(f.r().keyCode, qc.keyCode);
        EXPECT_EQ(f.r().abortFlag, 1);
        EXPECT_EQ(f.backend.pendingKeys(), 0u);
    }
}

} // namespace

// In virtual time: while the learner hesitates over a key, the finger hint
// comes when the wait reaches fingerHintPolls and the key hint when it
// reaches keyHintPolls; with the hints off neither comes.
#include "common/routines/clock_functions.h"
#include "tests/unit/drill_coach_fixture.h"

#include <gtest/gtest.h>

namespace {

using coachtest::CoachDrill;

// A lesson screen with the two-key line "fj" ready to be typed.
struct HesitatingLearner : CoachDrill {
    explicit HesitatingLearner(int fingerPolls = 20, int keyPolls = 40)
    {
        drawLessonPicture(d.context());
        r().fingerHintPolls = static_cast<std::int16_t>(fingerPolls);
        r().keyHintPolls = static_cast<std::int16_t>(keyPolls);
        d.lineTables().lineText = "fj";
        d.lineTables().lineCodes[1] = 'f';
        d.lineTables().lineCodes[2] = 'j';
        d.lineTables().lineLetter[1] = 1;
        d.lineTables().lineLetter[2] = 2;
        d.lineTables().letterCode[1] = 'f';
        d.lineTables().letterCode[2] = 'j';
        d.lineTables().letterCount[2] = 1;
        r().distinctCount = 2;
        r().lineChars = 2;
        d.showLine();
        start = backend.nowMicros();
    }

    // The moment at which the wait of the first position reaches n polls.
    std::int64_t atPoll(int n, std::int64_t from = -1) const
    {
        return (from < 0 ? start : from) + static_cast<std::int64_t>(n - 1) * pollMicros;
    }
    // Types the line until the scenario ends at `moment`.
    void typeUntil(std::int64_t moment)
    {
        backend.endAt(moment);
        EXPECT_THROW(d.typeLine(), ScenarioEnd);
    }

    bool fingerHint(char ch) const { return text(17, 33, 1) == std::string(1, ch) || text(17, 45, 1) == std::string(1, ch); }
    bool keyHint(int column) const { return rowAttributes(platform.console.buffer(), 7)[static_cast<std::size_t>(column - 1)] == 'R'; }

    std::int64_t start = 0;
};

TEST(DrillCoachHintTiming, FingerHintExactlyWhenTheWaitReachesItsCount)
{
    for (int polls : { 20, 12, 2 }) {
        SCOPED_TRACE(polls);
        {
            HesitatingLearner f(polls, 2 * polls);
            f.typeUntil(f.atPoll(polls) - 1);
            EXPECT_FALSE(f.fingerHint('f'));
            EXPECT_FALSE(f.keyHint(32));
        }
        {
            HesitatingLearner f(polls, 2 * polls);
            f.typeUntil(f.atPoll(polls) + 1);
            EXPECT_TRUE(f.fingerHint('f'));
            EXPECT_FALSE(f.keyHint(32));
        }
    }
}

TEST(DrillCoachHintTiming, KeyHintExactlyWhenTheWaitReachesItsCount)
{
    for (int polls : { 40, 24 }) {
        SCOPED_TRACE(polls);
        {
            HesitatingLearner f(polls / 2, polls);
            f.typeUntil(f.atPoll(polls) - 1);
            EXPECT_TRUE(f.fingerHint('f'));
            EXPECT_FALSE(f.keyHint(32));
        }
        {
            HesitatingLearner f(polls / 2, polls);
            f.typeUntil(f.atPoll(polls) + 1);
            EXPECT_TRUE(f.fingerHint('f'));
            EXPECT_TRUE(f.keyHint(32));
        }
    }
}

TEST(DrillCoachHintTiming, EachPositionWaitsAfreshAndLeavingItRemovesTheHints)
{
    HesitatingLearner f;
    // f comes after both hints, at 50 polls; then j is awaited.
    std::int64_t fTyped = f.atPoll(50);
    f.backend.keyAt(fTyped, charKey('f'));
    f.typeUntil(f.atPoll(20, fTyped) - 1000);
    EXPECT_FALSE(f.fingerHint('f'));
    EXPECT_FALSE(f.fingerHint('j'));
    EXPECT_FALSE(f.keyHint(32));
    EXPECT_EQ(f.text(17, 32, 3), "\xDA\xC4\xBF");
    EXPECT_EQ(f.text(7, 32, 1), "F");
}

TEST(DrillCoachHintTiming, SecondPositionHintsCountFromTheFirstKey)
{
    HesitatingLearner f;
    std::int64_t fTyped = f.atPoll(5);
    f.backend.keyAt(fTyped, charKey('f'));
    // The first key reads the clock, which takes the virtual clock a few
    // microseconds on: allow a millisecond.
    f.typeUntil(f.atPoll(20, fTyped) + 1000);
    EXPECT_TRUE(f.fingerHint('j'));
    EXPECT_EQ(f.r().currentFinger, 7);
}

TEST(DrillCoachHintTiming, PausedTimeCountsNeitherIntoTheWaitsNorIntoTheLine)
{
    constexpr std::int64_t pause = 10'000'000;
    for (bool pastTheCount : { false, true }) {
        SCOPED_TRACE(pastTheCount ? "just past the count" : "just before it");
        HesitatingLearner f;
        f.backend.pauseAt(f.atPoll(5), pause);
        f.typeUntil(f.atPoll(20) + pause + (pastTheCount ? 1 : -1));
        EXPECT_EQ(f.fingerHint('f'), pastTheCount);
    }
    // f, then a pause of 10 s, then j 0.3 s of unpaused time later: the
    // line took 0.3 s.
    HesitatingLearner f;
    std::int64_t fTyped = f.atPoll(5);
    f.backend.keyAt(fTyped, charKey('f'));
    f.backend.pauseAt(fTyped + 100'000, pause);
    f.backend.keyAt(fTyped + pause + 300'000, charKey('j'));
    f.d.typeLine();
    elapsedTime(f.r());
    EXPECT_EQ(f.r().elapsedMinutes * 6000 + f.r().elapsedHundredths, 30);
}

TEST(DrillCoachHintTiming, NoHintsInPaceModeTwo)
{
    HesitatingLearner f;
    f.r().paceMode = 2;
    f.r().lineSpeed = 51;
    f.typeUntil(f.atPoll(200));
    EXPECT_EQ(f.r().paceMode, 2);
    EXPECT_FALSE(f.fingerHint('f'));
    EXPECT_FALSE(f.keyHint(32));
}

} // namespace

// The summary "SESSION STATISTICS" reached from the View Statistics roster:
// its values, a learner without sittings, the keys it ignores.
#include "tests/scenario/desk_stats_fixture.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

using namespace desktest;

namespace {

History valuesOfAnn()
{
    History h;
    h.totalSessionMinutes = 135.2f;
    h.totalTypingMinutes = 59.6f;
    h.bestSpeed = 42;
    h.averageSpeed = 31;
    h.bestAccuracy = 98;
    h.averageAccuracy = 91;
    h.fastest = "asdfjkl;gh";
    h.slowest = "qzxpv";
    for (int n = 1; n <= 3; ++n)
        h.sittings.push_back(numberedSitting(n));
    return h;
}

// Ann (Intermediate, QWERTY) and Bob (Beginner, Dvorak, no sittings);
// View Statistics for learner `k`, then the keys of `then`.
void viewStatistics(Tutor& t, int k)
{
    writeLearners(t, { { "Ann Smith", 'Q', 2 }, { "Bob", 'D', 1 } });
    giveHistory(t, "Ann Smith", 1, 'Q', valuesOfAnn());
    startAtTitle(t);
    t.backend.type("2\r");
    t.backend.type(std::to_string(k) + "\r");
}

} // namespace

TEST(DeskStatsSummary, ALearnerWithValues)
{
    Tutor t;
    viewStatistics(t, 1);
    t.run("desk");
    ASSERT_TRUE(t.scenarioEnded);
    EXPECT_SCREEN(t.screen(), "desk_stats/summary");
    EXPECT_EQ(t.record.screenId, 7);
}

TEST(DeskStatsSummary, ALearnerWithoutSittingsShowsZeros)
{
    Tutor t;
    viewStatistics(t, 2);
    t.run("desk");
    ASSERT_TRUE(t.scenarioEnded);
    EXPECT_SCREEN(t.screen(), "desk_stats/summary_no_sittings");
}

TEST(DeskStatsSummary, F7AndOtherKeysDoNothing)
{
    Tutor t;
    viewStatistics(t, 1);
    t.backend.key(keys::f(7));
    t.backend.type("y");
    t.backend.key(keys::f(9));
    t.backend.key(keys::pgUp);
    t.backend.key(keys::enter);
    t.run("desk");
    ASSERT_TRUE(t.scenarioEnded);
    EXPECT_SCREEN(t.screen(), "desk_stats/summary");
}

TEST(DeskStatsSummary, EscGoesToTheMainMenuWithTheLearnerPreset)
{
    Tutor t;
    viewStatistics(t, 2);
    t.backend.key(keys::esc);
    t.backend.type("1\r");
    t.run("desk");
    ASSERT_TRUE(t.scenarioEnded);
    EXPECT_EQ(t.record.currentUser, 2);
    // The Begin Lesson prompt offers the learner just viewed.
    EXPECT_EQ(t.row(18).substr(28, 23), " Select User Number: 2 ");
}

TEST(DeskStatsSummary, HelpRedrawsTheSummary)
{
    Tutor t;
    viewStatistics(t, 1);
    t.backend.key(keys::f(1));
    t.backend.key(keys::f(1));
    t.run("desk");
    ASSERT_TRUE(t.scenarioEnded);
    EXPECT_SCREEN(t.screen(), "desk_stats/summary");
}

// A new Beginner, added at desk's form like any learner, types sitting
// after sitting through the whole tutor until a lesson completes the
// teaching order's cycle at a good enough speed: the lesson says so, and
// the roster then holds the learner as Intermediate.
#include "tests/scenario/soak_sitting_check.h"
#include "tests/scenario/typist.h"

#include "common/os/file_locks.h"

#include <gtest/gtest.h>

namespace {

using namespace soak;

TEST(Promotion, ABeginnerTypesSittingsUntilPromotedAndTheRosterSaysIntermediate)
{
    Tutor t;
    Typist typist(t, { "Ann", "Q", 1 }, 7);
    SittingCheck check(1);
    Figures figures;
    std::string promotionShown;
    t.onHandOff = [&](const std::string& from, const SessionRecord& handed) {
        check.handOff(t, from, handed);
        if (from == "drill" && handed.promotedLevel > 0)
            promotionShown = t.row(17) + "\n" + t.row(18);
    };
    // A steady typist, about 60 words a minute with a wrong key now and
    // then, who leaves after 40 lines.
    SittingPlan plan;
    plan.lines = 40;
    plan.keyGap = 200 * millisecond;
    plan.wrongKeys = 0.02;
    constexpr int mostSittings = 30;
    typist.atMainMenu = [&] {
        check.recorded(t, figures);
        if (check.level() == 1 && figures.sittings < mostSittings)
            typist.plan(plan);
    };
    typist.plan(plan);
    t.run("coach", 1'000'000);
    lessonLock::release();
    ASSERT_TRUE(typist.lost.empty()) << typist.lost;

    EXPECT_EQ(t.refusedHandOffs, 0);
    EXPECT_EQ(figures.promotions, 1);
    EXPECT_EQ(figures.recorded, figures.sittings);
    EXPECT_GT(figures.sittings, 1) << "a cycle takes more than one sitting";
    EXPECT_EQ(rosterLevel(t), 2);
    EXPECT_NE(promotionShown.find(" Super progress!  You are promoted to "), std::string::npos) << promotionShown;
    EXPECT_NE(promotionShown.find(" INTERMEDIATE! "), std::string::npos) << promotionShown;
    // The next lesson is an Intermediate's.
    EXPECT_EQ(t.record.userLevel, 2);
}

} // namespace

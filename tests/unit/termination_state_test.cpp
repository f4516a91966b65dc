// How a termination request is taken under each policy: at once, at the
// lesson's next key read, or after the work in hand, with a second at most
// for finishing.
#include "common/platform/termination_state.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

constexpr std::int64_t second = 1000000;

bool throws(auto&& action)
{
    try {
        action();
    } catch (const TerminationRequest&) {
        return true;
    }
    return false;
}

TEST(TerminationState, EachPolicyTakesTheRequestInItsPlace)
{
    TerminationState atOnce;
    EXPECT_TRUE(throws([&] { atOnce.arrive(SIGTERM, 0); }));

    // A lesson: the request waits for the next key read, which ends the
    // lesson once; what follows is finished within a second.
    TerminationState lesson;
    lesson.setPolicy(SignalPolicy::interruptLesson, 0);
    EXPECT_FALSE(throws([&] { lesson.arrive(SIGHUP, 10); }));
    EXPECT_TRUE(lesson.ending());
    EXPECT_FALSE(throws([&] { lesson.checkDeadline(5 * second); }));
    EXPECT_TRUE(throws([&] { lesson.beforeKeyRead(5 * second); }));
    EXPECT_EQ(lesson.policy(), SignalPolicy::finishFirst);
    EXPECT_FALSE(throws([&] { lesson.beforeKeyRead(6 * second); }));
    EXPECT_TRUE(throws([&] { lesson.checkDeadline(6 * second + 1); }));
    EXPECT_EQ(lesson.signal(), SIGHUP);

    // Recording a sitting: finished first, a second at most; a request
    // kept for a lesson starts its second when the lesson is left.
    TerminationState recording;
    recording.setPolicy(SignalPolicy::finishFirst, 0);
    EXPECT_FALSE(throws([&] { recording.arrive(SIGTERM, 100); }));
    EXPECT_FALSE(throws([&] { recording.beforeKeyRead(100 + second); }));
    EXPECT_TRUE(throws([&] { recording.checkDeadline(101 + second); }));
    TerminationState left;
    left.setPolicy(SignalPolicy::interruptLesson, 0);
    left.arrive(SIGINT, 0);
    left.setPolicy(SignalPolicy::finishFirst, 3 * second);
    EXPECT_FALSE(throws([&] { left.checkDeadline(4 * second); }));
    EXPECT_TRUE(throws([&] { left.checkDeadline(4 * second + 1); }));

    // Carried over from the program before: finishing from the start.
    TerminationState carried;
    carried.inherit(SIGTERM, 0);
    EXPECT_TRUE(carried.ending());
    EXPECT_FALSE(throws([&] { carried.beforeKeyRead(second); }));
    EXPECT_TRUE(throws([&] { carried.checkDeadline(second + 1); }));
}

} // namespace

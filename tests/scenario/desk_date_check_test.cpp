// The date and time check of the main menu: a system date before 1985
// makes the learner set the date and time until the year passes.
#include "tests/scenario/desk_scenario.h"

#include <gtest/gtest.h>

using namespace desktest;

namespace {

void startIn(Tutor& t, const char* date)
{
    writeLearners(t, {});
    startAtTitle(t);
    ASSERT_TRUE(t.platform->setDate(date));
}

} // namespace

TEST(DeskDateCheck, ADateIn1984AsksForDateAndTime)
{
    Tutor t;
    startIn(t, "06-15-1984");
    t.run("desk");
    ASSERT_TRUE(t.scenarioEnded);
    EXPECT_EQ(t.row(22).find("The Date and Time appear to be wrong."), 21u) << t.row(22);
    EXPECT_EQ(t.row(23).find("Reset Date using the format: 06-15-1984"), 20u) << t.row(23);
    EXPECT_EQ(t.row(24).find("Date : "), 42u) << t.row(24);
    EXPECT_EQ(t.screen().cursorColumn, 50);

    // A 1985 date and an empty time (the current time is kept) pass.
    t.backend.type("01-02-1985\r\r");
    t.run("desk");
    EXPECT_EQ(t.platform->dateText(), "01-02-1985");
    EXPECT_NE(t.row(18).find(" Make Selection:"), std::string::npos) << t.row(18);
    EXPECT_EQ(t.row(22).find_first_not_of(' '), std::string::npos) << t.row(22);
}

TEST(DeskDateCheck, TheQuestionsComeBackUntilTheYearPasses)
{
    Tutor t;
    startIn(t, "01-01-1980");
    // An empty date keeps 1980; a malformed one is asked again; 1984 is
    // still too early; then 1990.
    t.backend.type("\r\r");
    t.backend.type("13-45-1990\r01-01-1984\r\r");
    t.backend.type("03-04-1990\r12:30\r");
    t.run("desk");
    EXPECT_EQ(t.platform->dateText(), "03-04-1990");
    EXPECT_EQ(t.platform->timeText().substr(0, 5), "12:30");
    EXPECT_NE(t.row(18).find(" Make Selection:"), std::string::npos) << t.row(18);
    EXPECT_EQ(t.backend.pendingKeys(), 0u);
}

TEST(DeskDateCheck, LaterYearsNeverAsk)
{
    for (const char* date : { "01-01-1985", "02-29-2000", "12-20-2026" }) {
        Tutor t;
        startIn(t, date);
        t.run("desk");
        EXPECT_NE(t.row(18).find(" Make Selection:"), std::string::npos) << date;
        EXPECT_EQ(t.row(22).find("appear to be wrong"), std::string::npos) << date;
    }
}

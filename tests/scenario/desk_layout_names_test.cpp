// Learners of Colemak, Colemak-DH and Workman on desk's screens: the roster
// lists them under their layouts' names with the level column where it
// always stands, the delete warning centres its longer line, the welcome
// page and the statistics summary name the layout.
#include "tests/scenario/desk_scenario.h"

#include <gtest/gtest.h>

using namespace desktest;

namespace {

// The last number is the count of sittings. Dinah has one, which is few enough for the welcome
// page to appear when she is chosen.
const std::vector<Learner> furtherLayouts = { { "Cora", 'C', 1 }, { "Dinah Hale", 'H', 2, 1 }, { "Wes", 'W', 3, 3 } };

} // namespace

TEST(DeskLayoutNames, TheRosterListsEveryLayoutByName)
{
    Tutor t;
    writeLearners(t, furtherLayouts);
    startAtTitle(t);
    t.backend.type("1\r");
    t.run("desk");
    ASSERT_TRUE(t.scenarioEnded);
    // In all three rows the layout starts at column 43 and the level at column 58. The longer
    // "Colemak-DH" must use up padding and not push the level to the right.
    EXPECT_EQ(t.row(7).substr(12, 54), " 1.   Cora                     Colemak        Beginner");
    EXPECT_EQ(t.row(8).substr(12, 58), " 2.   Dinah Hale               Colemak-DH     Intermediate");
    EXPECT_EQ(t.row(9).substr(12, 54), " 3.   Wes                      Workman        Advanced");
}

TEST(DeskLayoutNames, TheDeleteWarningCentresTheLayoutAndLevel)
{
    const std::pair<int, std::string> cases[] = {
        { 1, "(Colemak keyboard; Beginner)" },
        { 2, "(Colemak-DH keyboard; Intermediate)" },
        { 3, "(Workman keyboard; Advanced)" },
    };
    for (const auto& [k, text] : cases) {
        Tutor t;
        writeLearners(t, furtherLayouts);
        startAtTitle(t);
        t.backend.type("4\r" + std::to_string(k) + "\r");
        t.run("desk");
        ASSERT_TRUE(t.scenarioEnded);
        // An odd remainder rounds down: the 35 characters of the second text start at column (80 -
        // 35) / 2 = 22, the 28 of the first at 26.
        EXPECT_EQ(t.row(10).find(text), (80 - text.size()) / 2) << t.row(10);
    }
}

TEST(DeskLayoutNames, TheWelcomePageNamesTheLayout)
{
    Tutor t;
    writeLearners(t, furtherLayouts);
    startAtTitle(t);
    // "2" chooses Dinah and "x" answers the welcome page. The run stops at the hand-off to Board,
    // with the page still on the screen to be read.
    t.backend.type("1\r2\rx");
    t.run("desk", 1);
    ASSERT_EQ(t.last.program, ProgramKind::Board);
    EXPECT_EQ(t.row(6).find("Welcome to Colemak-DH, Dinah Hale."), 21u) << t.row(6);
    EXPECT_EQ(t.record.keyboardLetter, "H");
    EXPECT_EQ(t.record.letterOrder[1], colemakDhOrder);
}

TEST(DeskLayoutNames, TheStatisticsSummaryNamesTheLayout)
{
    Tutor t;
    writeLearners(t, furtherLayouts);
    startAtTitle(t);
    t.backend.type("2\r3\r");
    t.run("desk");
    ASSERT_TRUE(t.scenarioEnded);
    // Without its trailing blanks the row ends in the layout name. The eight characters compared
    // include the blank before "Workman", so it must stand as a word of its own.
    std::string row = t.row(7);
    row.erase(row.find_last_not_of(' ') + 1);
    EXPECT_NE(row.find("Keyboard"), std::string::npos) << row;
    EXPECT_EQ(row.substr(row.size() - 8), " Workman") << row;
}

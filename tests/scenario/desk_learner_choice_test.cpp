// Choosing a learner: the Begin Lesson and View Statistics rosters, the
// learner number, the welcome page, and the hand-off to a lesson.
#include "tests/scenario/desk_scenario.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

using namespace desktest;

namespace {

// Layouts alternate from Q and levels run 2, 3, 1 and round again. Two sittings each keep the
// welcome page away, so a choice goes to Board without another key.
std::vector<Learner> learners(int n)
{
    std::vector<Learner> list;
    for (int k = 1; k <= n; ++k)
        list.push_back({ "Learner " + std::to_string(k), k % 2 ? 'Q' : 'D', 1 + k % 3, 2 });
    return list;
}

} // namespace

TEST(DeskLearnerChoice, TheRosterScreen)
{
    Tutor t;
    // A three-letter name beside one of exactly 20 characters shows whether the columns hold their
    // place.
    writeLearners(t, { { "Ann", 'Q', 1 }, { "Twenty characters ok", 'D', 3 } });
    startAtTitle(t);
    t.backend.type("1\r");
    t.run("desk");
    ASSERT_TRUE(t.scenarioEnded);
    EXPECT_SCREEN(t.screen(), "desk/roster");
}

TEST(DeskLearnerChoice, LearnerNumbers)
{
    struct Case {
        int learners;
        const char* answer;
        int chosen;        // 0: refused
        const char* shown; // on row 22 when refused
    };
    // The refusal is worded by the number of learners: "Enter 1.", "Enter 1 or 2." or a range. A
    // trailing point, a leading plus and a trailing minus are accepted and still give 1, while
    // ".5" is refused.
    const Case cases[] = {
        { 10, "0", 0, "                         Enter a number from 1 to 10." },
        { 10, "11", 0, "                         Enter a number from 1 to 10." },
        { 10, ".5", 0, "                         Enter a number from 1 to 10." },
        { 10, "x", 0, "                         Enter a number from 1 to 10." },
        { 1, "2", 0, "                                   Enter 1." },
        { 2, "3", 0, "                                Enter 1 or 2." },
        { 10, "1.", 1, "" },
        { 10, "+1", 1, "" },
        { 10, "1-", 1, "" },
        { 10, "10", 10, "" },
    };
    for (const Case& c : cases) {
        Tutor t;
        writeLearners(t, learners(c.learners));
        startAtTitle(t);
        t.backend.type("1\r");
        t.backend.type(c.answer);
        t.backend.key(keys::enter);
        t.run("desk", 1);
        // A refused answer leaves desk waiting for another, so the scenario ends there. An
        // accepted one hands off to Board, and the scenario has not ended.
        if (c.chosen == 0) {
            ASSERT_TRUE(t.scenarioEnded) << c.answer;
            EXPECT_EQ(t.row(22).substr(0, std::string(c.shown).size()), c.shown) << c.answer;
            continue;
        }
        ASSERT_FALSE(t.scenarioEnded) << c.answer;
        ASSERT_EQ(t.last.program, ProgramKind::Board) << c.answer;
        EXPECT_EQ(t.record.currentUser, c.chosen) << c.answer;
        EXPECT_EQ(t.record.userName.str(), "Learner " + std::to_string(c.chosen)) << c.answer;
    }
}

TEST(DeskLearnerChoice, BeginLessonHandsOffToBoardForDrill)
{
    Tutor t;
    // Bob's five sittings mean no welcome page, so his number and Enter are all the keys needed.
    writeLearners(t, { { "Ann", 'Q', 1 }, { "Bob", 'D', 3, 5 } });
    startAtTitle(t);
    t.backend.type("1\r2\r");
    t.run("desk", 1);
    ASSERT_FALSE(t.scenarioEnded);
    ASSERT_EQ(t.last.kind, TransferKind::HandOff);
    EXPECT_EQ(t.last.program, ProgramKind::Board);
    const SessionRecord& r = t.record;
    // Board runs first and drill is named as the program to follow. The chosen learner's data must
    // already be in the record at the hand-off.
    EXPECT_EQ(r.state, stages::lesson);
    EXPECT_EQ(r.chainVector, 3);
    EXPECT_EQ(r.nextProgram, "drill");
    EXPECT_EQ(r.currentUser, 2);
    EXPECT_EQ(r.userName, "Bob");
    EXPECT_EQ(r.keyboardLetter, "D");
    EXPECT_EQ(r.userLevel, 3);
    EXPECT_EQ(r.sessionCount, 5);
    EXPECT_EQ(r.userFile.view().substr(0, 6), "qd1202");
    EXPECT_EQ(r.madeClock.size(), 4u);
}

TEST(DeskLearnerChoice, WelcomePageBeforeTheFirstTwoSittings)
{
    // The page appears for 0 and 1 sittings and no longer for 2, so the loop covers both sides of
    // the limit.
    for (int sittings : { 0, 1, 2 }) {
        Tutor t;
        writeLearners(t, { { "Ann", 'D', 1, sittings } });
        startAtTitle(t);
        // One learner: the number is preset, Enter chooses her.
        t.backend.type("1\r\rx");
        t.run("desk", 1);
        ASSERT_FALSE(t.scenarioEnded) << sittings;
        ASSERT_EQ(t.last.program, ProgramKind::Board) << sittings;
        bool welcomed = sittings < 2;
        EXPECT_EQ(t.row(6).find("Welcome to Dvorak, Ann.") == 21, welcomed) << sittings << ": " << t.row(6);
        // Only the welcome page reads the "x". Without the page it is still waiting when Board
        // takes over, which leaves one key pending.
        EXPECT_EQ(t.backend.pendingKeys(), welcomed ? 0u : 1u) << sittings;
        if (welcomed) {
            EXPECT_EQ(t.row(24).find("...press any key."), 43u);
            EXPECT_EQ(t.row(23).find("When you're ready to begin typing,"), 21u);
        }
    }
}

TEST(DeskLearnerChoice, AQuitConfirmedOnTheWelcomePageGoesBackToTheList)
{
    Tutor t;
    writeLearners(t, { { "Ann", 'Q', 1, 0 } });
    startAtTitle(t);
    // The first Enter opens the list and the second accepts the preset number. With no sittings
    // yet, Ann gets the welcome page, where ESC asks about quitting and "y" confirms.
    t.backend.type("1\r\r");
    t.backend.key(keys::esc);
    t.backend.type("y\r");
    t.run("desk");
    ASSERT_TRUE(t.scenarioEnded);
    EXPECT_NE(t.row(3).find(" QUILLDECK ROSTER "), std::string::npos) << t.row(3);
    EXPECT_NE(t.row(7).find("Ann"), std::string::npos);
    EXPECT_EQ(t.row(18).substr(48, 3), " 1 "); // preset with the learner just chosen
    EXPECT_EQ(t.record.state, stages::mainMenu);
}

// Back at the list the quit is over: Alt+F9 on the next welcome page goes
// back to the list too, and does not end the tutor.
TEST(DeskLearnerChoice, AltF9OnTheWelcomePageAfterAQuitGoesBackToTheList)
{
    Tutor t;
    writeLearners(t, { { "Ann", 'Q', 1, 0 } });
    startAtTitle(t);
    t.backend.type("1\r\r");
    t.backend.key(keys::esc);
    // The first Enter confirms the quit. The second accepts the preset number at the list, which
    // brings up the welcome page again for Alt+F9.
    t.backend.type("y\r\r");
    t.backend.key(keys::altF(9));
    t.run("desk");
    ASSERT_TRUE(t.scenarioEnded);
    EXPECT_EQ(t.backend.pendingKeys(), 0u);
    EXPECT_NE(t.row(3).find(" QUILLDECK ROSTER "), std::string::npos) << t.row(3);
    EXPECT_EQ(t.record.state, stages::mainMenu);
}

TEST(DeskLearnerChoice, AMissingPersonalFileCancelsTheChoice)
{
    Tutor t;
    writeLearners(t, { { "Ann", 'Q', 1, 0 } });
    // Only the personal file goes. The roster has another extension and stays, so Ann is still
    // listed and can be chosen.
    for (const auto& entry : std::filesystem::directory_iterator(t.home))
        if (entry.path().extension() == ".qdc")
            std::filesystem::remove(entry.path());
    startAtTitle(t);
    t.backend.type("1\r\r");
    t.run("desk");
    ASSERT_TRUE(t.scenarioEnded);
    EXPECT_NE(t.row(21).find("Can't find your user file. "), std::string::npos) << t.row(21);
    // The prompt is back with her number in it, so the failed choice has not left the list.
    EXPECT_NE(t.row(18).find("Select User Number: 1"), std::string::npos) << t.row(18);
}

TEST(DeskLearnerChoice, ViewStatisticsLoadsTheChosenLearnersRecords)
{
    Tutor t;
    // Bob differs from Ann in both sittings and level, so loading the wrong learner's records
    // would fail the checks.
    writeLearners(t, { { "Ann", 'Q', 1, 0 }, { "Bob", 'Q', 2, 3 } });
    startAtTitle(t);
    t.backend.type("2\r2\r");
    t.run("desk");
    EXPECT_EQ(t.record.currentUser, 2);
    EXPECT_EQ(t.record.sessionCount, 3);
    EXPECT_EQ(t.record.userLevel, 2);
}

TEST(DeskLearnerChoice, AnAnswerLeftIdleFor20MinutesGoesBackToTheMainMenu)
{
    Tutor t;
    writeLearners(t, learners(3));
    startAtTitle(t);
    t.backend.type("1\r");
    // The key comes at 21 minutes, after the 20-minute wait has run out. It therefore lands in the
    // main menu's field and not in the roster's, which the last check confirms.
    t.backend.keyAt(t.backend.nowMicros() + 21 * 60 * second, charKey('x'));
    t.run("desk");
    ASSERT_TRUE(t.scenarioEnded);
    EXPECT_NE(t.row(3).find("QUILLDECK MAIN MENU"), std::string::npos) << t.row(3);
    EXPECT_NE(t.row(18).find(" Make Selection: x"), std::string::npos) << t.row(18);
}

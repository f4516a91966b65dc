// desk's main menu: the first run on a fresh learner directory (the roster
// question and a new roster), the answers of the menu prompt, and Exit.
#include "tests/scenario/desk_scenario.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

using namespace desktest;

TEST(DeskMenu, AFreshDirectoryAsksForTheRosterAndYMakesAnEmptyOne)
{
    Tutor t;
    startAtTitle(t);
    t.run("desk");
    ASSERT_TRUE(t.scenarioEnded);
    EXPECT_EQ(t.started, (std::vector<std::string> { "coach", "desk" }));
    const std::string question = "Can't find the roster file QDCOADIR.QDD.  Make a new one? ";
    EXPECT_EQ(t.row(22).find(question), (80 - question.size()) / 2) << t.row(22);
    EXPECT_EQ(t.row(23).substr(25, 28), "Enter Y for yes, N for no. :");
    EXPECT_FALSE(std::filesystem::exists(t.home / "qdcoadir.qdd"));

    // An empty answer and one outside YyNn ask again; N searches again.
    t.backend.type("\rx\rn\rY\r");
    t.run("desk");
    ASSERT_TRUE(t.scenarioEnded);
    // 0 learners, number 1 next, the date and time it was made.
    std::string roster = fileBytes(t.home / "qdcoadir.qdd");
    EXPECT_EQ(roster.substr(0, 21), "0,1,\"12-20-2026\",\"10:") << roster;
    EXPECT_EQ(roster.size(), 29u) << roster;
    EXPECT_EQ(roster.substr(26), "\"\r\n") << roster;
    EXPECT_EQ(t.backend.pendingKeys(), 0u);
    EXPECT_SCREEN(t.screen(), "desk/main_menu");
    // With no learners every number is answered with the same message.
    t.backend.type("1\r1\r");
    t.run("desk");
    EXPECT_NE(t.row(21).find("You must first enter yourself as a NEW USER, item 3 on Main Menu."), std::string::npos) << t.row(21);
}

TEST(DeskMenu, AnswersAtTheMenuPrompt)
{
    struct Case {
        const char* what;
        std::vector<RawKey> keys;
        bool exits;
        const char* titleRow3; // the screen the answer leads to
    };
    const Case cases[] = {
        { "E exits", { charKey('E'), keys::enter }, true, "" },
        { "e exits", { charKey('e'), keys::enter }, true, "" },
        { "5 is refused", { charKey('5'), keys::enter }, false, "QUILLDECK MAIN MENU" },
        { "an empty answer is refused", { keys::enter }, false, "QUILLDECK MAIN MENU" },
        { "ESC ends the field like Enter", { charKey('x'), keys::esc }, false, "QUILLDECK MAIN MENU" },
        { "F10 ends the field like Enter", { charKey('3'), keys::f(10) }, false, "" },
        { "3 adds a user", { charKey('3'), keys::enter }, false, "" },
        { "1 begins a lesson", { charKey('1'), keys::enter }, false, "QUILLDECK ROSTER" },
        { "2 views statistics", { charKey('2'), keys::enter }, false, "VIEW SESSION STATISTICS" },
    };
    for (const Case& c : cases) {
        Tutor t;
        writeLearners(t, {});
        startAtTitle(t);
        for (RawKey k : c.keys)
            t.backend.key(k);
        t.run("desk");
        if (c.exits) {
            EXPECT_EQ(t.last.kind, TransferKind::EndTutor) << c.what;
            EXPECT_EQ(t.row(3).find_first_not_of(' '), std::string::npos) << c.what;
            continue;
        }
        ASSERT_TRUE(t.scenarioEnded) << c.what;
        if (std::string(c.titleRow3) == "QUILLDECK MAIN MENU") {
            EXPECT_NE(t.row(3).find(c.titleRow3), std::string::npos) << c.what;
            EXPECT_EQ(t.row(22).find("Enter 1, 2, 3, 4, or E."), 28u) << c.what << ": " << t.row(22);
            // The first message also takes the notice lines away.
            EXPECT_EQ(t.row(23).find_first_not_of(' '), std::string::npos) << c.what;
            EXPECT_EQ(t.record.showNotice, 0) << c.what;
        } else if (*c.titleRow3) {
            EXPECT_NE(t.row(3).find(c.titleRow3), std::string::npos) << c.what << ": " << t.row(3);
        } else {
            EXPECT_NE(t.row(2).find("ADD NEW USER"), std::string::npos) << c.what;
        }
    }
}

TEST(DeskMenu, AQuitConfirmedAtTheRosterQuestionLeavesTheTutor)
{
    Tutor t;
    startAtTitle(t);
    // ESC at the question, confirmed: without a roster there is nothing to
    // go back to, so the tutor ends with its screen cleared.
    t.backend.key(keys::esc);
    t.backend.type("y\r");
    t.run("desk");
    EXPECT_FALSE(t.scenarioEnded);
    EXPECT_EQ(t.last.kind, TransferKind::EndTutor);
    EXPECT_EQ(t.row(22).find_first_not_of(' '), std::string::npos) << t.row(22);
    EXPECT_FALSE(std::filesystem::exists(t.home / "qdcoadir.qdd"));
}

// Alt+F9 at the roster question turns the menu's state 2 into 6 and the
// question is asked again; there Alt+F9 ends the tutor at once, not at some
// later pass of the dispatcher after the learner has gone on.
TEST(DeskMenu, AltF9AtTheRosterQuestionInState6EndsTheTutorAtOnce)
{
    Tutor t;
    startAtTitle(t);
    t.backend.key(keys::altF(9));
    t.backend.key(keys::altF(9));
    t.backend.type("Y\r");
    t.run("desk");
    EXPECT_FALSE(t.scenarioEnded);
    EXPECT_EQ(t.last.kind, TransferKind::EndTutor);
    EXPECT_EQ(t.backend.pendingKeys(), 2u);
    EXPECT_FALSE(std::filesystem::exists(t.home / "qdcoadir.qdd"));
}

TEST(DeskMenu, AltF9AtTheFirstEntryEndsTheTutor)
{
    Tutor t;
    writeLearners(t, {});
    startAtTitle(t);
    t.backend.key(keys::altF(9), 0);
    t.run("desk");
    EXPECT_FALSE(t.scenarioEnded);
    EXPECT_EQ(t.last.kind, TransferKind::EndTutor);
}

// The key line under the roster question offers F1 and F2: each opens its
// viewer over the main menu, and the question is asked again on the menu
// drawn again.
TEST(DeskMenu, F1AndF2AtTheRosterQuestionOpenHelpAndTheInstructions)
{
    struct Case {
        RawKey key;
        int row;
        const char* shown;
    };
    const Case cases[] = {
        { keys::f(1), 1, "HELP  -  QUILLDECK MAIN MENU" },
        { keys::f(2), 1, "QUILLDECK Instructions" },
    };
    const std::string question = "Can't find the roster file QDCOADIR.QDD.  Make a new one? ";
    for (const Case& k : cases) {
        // The key comes once the question stands.
        constexpr std::int64_t questionAsked = 30000000;
        Tutor inViewer;
        startAtTitle(inViewer);
        inViewer.backend.key(k.key, questionAsked);
        inViewer.run("desk");
        ASSERT_TRUE(inViewer.scenarioEnded);
        EXPECT_NE(inViewer.row(k.row).find(k.shown), std::string::npos) << k.shown << ": " << inViewer.row(k.row);

        // Back from the viewer (F1 in help, F10 in the instructions), the
        // question again; Y makes the roster.
        Tutor back;
        startAtTitle(back);
        back.backend.key(k.key, questionAsked);
        back.backend.key(k.key == keys::f(1) ? keys::f(1) : keys::f(10));
        back.run("desk");
        ASSERT_TRUE(back.scenarioEnded);
        EXPECT_NE(back.row(3).find("QUILLDECK MAIN MENU"), std::string::npos) << k.shown << ": " << back.row(3);
        EXPECT_EQ(back.row(22).find(question), (80 - question.size()) / 2) << k.shown << ": " << back.row(22);
        back.backend.type("Y\r", questionAsked);
        back.run("desk");
        EXPECT_TRUE(std::filesystem::exists(back.home / "qdcoadir.qdd")) << k.shown;
    }
}

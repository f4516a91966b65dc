// Ctrl+C: the quit key wherever F7 quits, with the confirmation that a
// second Ctrl+C answers yes; at the main menu, where F7 only ends the
// field, it asks to quit as well and a yes leaves the tutor.
#include "tests/scenario/desk_scenario.h"
#include "tests/scenario/drill_scenario.h"

#include <gtest/gtest.h>

namespace {

using namespace drilltest;

constexpr std::string_view confirmation = "Are you sure? (y/n):";

TEST(CtrlC, AtTheMainMenuAsksToQuitAndTwiceEndsTheTutor)
{
    struct Case {
        const char* what;
        std::vector<RawKey> keys;
        bool ends;
    };
    const Case cases[] = {
        { "Ctrl+C twice", { keys::ctrlC, keys::ctrlC }, true },
        { "Ctrl+C and y", { keys::ctrlC, charKey('y'), keys::enter }, true },
        { "Ctrl+C and n goes on", { keys::ctrlC, charKey('n'), keys::enter }, false },
        { "F7 only ends the field", { keys::f(7) }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tutor t;
        desktest::writeLearners(t, {});
        desktest::startAtTitle(t);
        for (RawKey key : c.keys)
            t.backend.key(key, 2 * second);
        t.run("desk");
        EXPECT_EQ(t.scenarioEnded, !c.ends);
        EXPECT_EQ(t.backend.pendingKeys(), 0u);
        if (c.ends) {
            EXPECT_EQ(t.last.kind, TransferKind::EndTutor);
        } else {
            EXPECT_NE(t.row(18).find("Make Selection:"), std::string::npos) << t.row(18);
            EXPECT_EQ(t.row(23).find(confirmation), std::string::npos) << t.row(23);
        }
    }
    // The prompt itself.
    Tutor t;
    desktest::writeLearners(t, {});
    desktest::startAtTitle(t);
    t.backend.key(keys::ctrlC, 2 * second);
    t.run("desk");
    EXPECT_NE(t.row(23).find(confirmation), std::string::npos) << t.row(23);
}

// On desk's other screens F7 ends a field or does nothing; Ctrl+C asks
// there too, a yes takes the learner to the main menu (as a confirmed quit
// outside a lesson does), and Ctrl+C twice more leaves the tutor.
TEST(CtrlC, OnEveryDeskScreenAsksAndAYesLeadsToTheMainMenu)
{
    struct Case {
        const char* screen;
        std::string keys; // from the main menu prompt, one learner on the roster
        int titleRow;
        const char* title;
    };
    const Case cases[] = {
        { "Begin Lesson's roster", "1", 3, "QUILLDECK ROSTER" },
        { "View Statistics' roster", "2", 3, "VIEW SESSION STATISTICS" },
        { "Add New User", "3", 2, "ADD NEW USER" },
        { "Delete User", "4", 3, "DELETE USER" },
        { "the deletion warning", "4\r\r", 0, "" },
        { "the statistics summary", "2\r\r", 3, "SESSION STATISTICS" },
    };
    // After Ctrl+C: nothing more (the question stands), n (back on the
    // screen), or Ctrl+C three times (the menu, then its question, yes).
    enum class Then { nothing, no, yesThrice };
    for (const Case& c : cases) {
        for (Then then : { Then::nothing, Then::no, Then::yesThrice }) {
            SCOPED_TRACE(std::string(c.screen) + " " + std::to_string(static_cast<int>(then)));
            Tutor t;
            desktest::writeLearners(t, { { "Ann" } });
            desktest::startAtTitle(t);
            t.backend.type(c.keys + (c.keys.size() == 1 ? "\r" : ""));
            t.backend.key(keys::ctrlC, 2 * second);
            if (then == Then::no)
                t.backend.type("n\r");
            for (int n = 0; then == Then::yesThrice && n < 3; ++n)
                t.backend.key(keys::ctrlC, 2 * second);
            t.run("desk");
            EXPECT_EQ(t.backend.pendingKeys(), 0u);
            EXPECT_NE(desktest::fileBytes(t.home / "qdcoadir.qdd").find("\"Ann\""), std::string::npos);
            if (then == Then::yesThrice) {
                EXPECT_EQ(t.last.kind, TransferKind::EndTutor);
                continue;
            }
            ASSERT_TRUE(t.scenarioEnded);
            bool asked = t.row(23).find(confirmation) != std::string::npos;
            EXPECT_EQ(asked, then == Then::nothing) << t.row(23);
            if (*c.title) {
                EXPECT_NE(t.row(c.titleRow).find(c.title), std::string::npos) << t.row(c.titleRow);
            }
        }
    }
}

// In the help and instruction viewers Ctrl+C leaves the viewer, and the
// screen it goes back to asks: from the main menu a yes leaves the tutor,
// from a roster it leads to the main menu.
TEST(CtrlC, InAViewerLeavesItAndTheScreenBelowAsks)
{
    for (int viewer : { 1, 2 }) {
        for (bool fromMenu : { true, false }) {
            SCOPED_TRACE(std::string(viewer == 1 ? "help" : "instructions") + (fromMenu ? " from the menu" : " from the roster"));
            for (bool yes : { false, true }) {
                Tutor t;
                desktest::writeLearners(t, { { "Ann" } });
                desktest::startAtTitle(t);
                if (!fromMenu)
                    t.backend.type("1\r");
                t.backend.key(keys::f(viewer), second);
                t.backend.key(keys::ctrlC, 2 * second);
                if (yes)
                    t.backend.key(keys::ctrlC, 2 * second);
                t.run("desk");
                EXPECT_EQ(t.backend.pendingKeys(), 0u);
                if (!yes) {
                    ASSERT_TRUE(t.scenarioEnded);
                    EXPECT_NE(t.row(23).find(confirmation), std::string::npos) << t.row(23);
                    EXPECT_NE(t.row(3).find(fromMenu ? "QUILLDECK MAIN MENU" : "QUILLDECK ROSTER"), std::string::npos)
                        << t.row(3);
                } else if (fromMenu) {
                    EXPECT_EQ(t.last.kind, TransferKind::EndTutor);
                } else {
                    ASSERT_TRUE(t.scenarioEnded);
                    EXPECT_NE(t.row(3).find("QUILLDECK MAIN MENU"), std::string::npos) << t.row(3);
                }
            }
        }
    }
}

TEST(CtrlC, InALessonAsksToQuitAndTwiceLeavesTheLesson)
{
    std::string line = firstLine({});
    for (bool inTheLine : { false, true }) {
        SCOPED_TRACE(inTheLine ? "in a line" : "between lines");
        for (int presses : { 1, 2 }) {
            auto t = lessonTutor({});
            answerGoalAndStart(*t);
            typeText(*t, inTheLine ? line.substr(0, 3) : line);
            for (int n = 0; n < presses; ++n)
                t->backend.key(keys::ctrlC, 2 * second);
            runLesson(*t);
            if (presses == 1) {
                EXPECT_TRUE(t->scenarioEnded);
                EXPECT_NE(rowText(t->screen(), inTheLine ? 14 : 22).find(confirmation), std::string::npos);
                continue;
            }
            EXPECT_EQ(t->last.kind, TransferKind::HandOff);
            EXPECT_EQ(t->last.program, ProgramKind::Desk);
            EXPECT_EQ(t->record.state, stages::lessonLeft);
            EXPECT_EQ(t->record.lessonBestAccuracyLetters, inTheLine ? 0 : 100);
        }
    }
}

// Help over a lesson, left by Ctrl+C: the lesson asks, and Ctrl+C again
// leaves it, recorded; at the speed goal and between lines alike.
TEST(CtrlC, InHelpOverALessonLeavesItAndTheLessonAsks)
{
    std::string line = firstLine({});
    for (bool atGoal : { true, false }) {
        SCOPED_TRACE(atGoal ? "at the speed goal" : "between lines");
        for (int presses : { 1, 2 }) {
            auto t = lessonTutor({});
            if (!atGoal) {
                answerGoalAndStart(*t);
                typeText(*t, line);
            }
            t->backend.key(keys::f(1), 2 * second);
            for (int n = 0; n < presses; ++n)
                t->backend.key(keys::ctrlC, 2 * second);
            runLesson(*t);
            EXPECT_EQ(t->backend.pendingKeys(), 0u);
            if (presses == 1) {
                ASSERT_TRUE(t->scenarioEnded);
                bool asked = false;
                for (int row = 1; row <= 25; ++row)
                    asked = asked || rowText(t->screen(), row).find(confirmation) != std::string::npos;
                EXPECT_TRUE(asked);
                continue;
            }
            EXPECT_EQ(t->last.kind, TransferKind::HandOff);
            EXPECT_EQ(t->last.program, ProgramKind::Desk);
            EXPECT_EQ(t->record.state, stages::lessonLeft);
        }
    }
}

} // namespace

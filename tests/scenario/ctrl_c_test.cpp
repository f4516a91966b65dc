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
            EXPECT_EQ(t->last.program, "desk");
            EXPECT_EQ(t->record.state, 5);
            EXPECT_EQ(t->record.lessonBestAccuracyLetters, inTheLine ? 0 : 100);
        }
    }
}

} // namespace

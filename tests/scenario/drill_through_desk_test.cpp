// A whole sitting through the real flow: coach, desk's Add New User and
// Begin Lesson, board, drill; a line typed, the lesson left, and desk
// recording it.
#include "common/functions/delay.h"
#include "tests/scenario/desk_scenario.h"
#include "tests/scenario/drill_scenario.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace drilltest;
using desktest::fileBytes;

TEST(DrillThroughDesk, ANewLearnersFirstLessonIsTypedAndRecorded)
{
    auto probe = newLearnerLesson();
    probe->run("desk");
    ASSERT_TRUE(probe->scenarioEnded);
    EXPECT_EQ((std::vector<std::string> { "coach", "desk", "board", "drill" }), probe->started);
    std::string line = shownLine(*probe);
    ASSERT_EQ(line.size(), 14u);
    EXPECT_EQ(line[0], 'j');

    auto t = newLearnerLesson();
    typeText(*t, line);
    t->backend.key(keys::esc, 2 * second);
    t->backend.type("y\r", 300 * millisecond);
    std::int64_t confirmedAt = t->backend.scriptEnd();
    t->run("desk");
    // "Updating your records ... Please Wait" stood long enough to be read.
    EXPECT_GE(t->backend.nowMicros() - confirmedAt, readableMicros);
    EXPECT_EQ((std::vector<std::string> { "coach", "desk", "board", "drill", "desk" }), t->started);
    const SessionRecord& r = t->record;
    EXPECT_EQ(r.lessonBestAccuracyLetters, 100);
    EXPECT_EQ(r.lessonBestSpeedLetters, 43);
    EXPECT_EQ(r.userName, "Ann");
    // desk has recorded the sitting and is back at its main menu.
    EXPECT_TRUE(t->scenarioEnded);
    std::string personal;
    for (const auto& entry : std::filesystem::directory_iterator(t->home)) {
        std::string name = entry.path().filename().string();
        if (name.size() == 12 && name.ends_with(".qdc"))
            personal = fileBytes(entry.path());
    }
    ASSERT_GT(personal.size(), 45u);
    EXPECT_EQ(personal[45], 1); // sittings recorded
    EXPECT_NE(t->row(3).find("QUILLDECK MAIN MENU"), std::string::npos);
}

} // namespace

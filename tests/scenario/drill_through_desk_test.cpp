// A whole sitting through the real flow: coach, desk's Add New User and
// Begin Lesson, board, drill; a line typed, the lesson left, and desk
// recording it.
#include "tests/scenario/desk_scenario.h"
#include "tests/scenario/drill_scenario.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

using namespace drilltest;
using desktest::fileBytes;

// A new Beginner made with desk's form, then chosen for a lesson; keys up
// to the space bar that starts the first line.
std::unique_ptr<Tutor> newLearnerLesson(const std::function<void(Tutor&)>& setUp = {})
{
    auto t = std::make_unique<Tutor>();
    if (setUp)
        setUp(*t);
    t->run("coach", 1);
    t->backend.type("y\r"); // a new roster file on a fresh installation
    t->backend.type("3\r", 2 * second);
    t->backend.type("Ann\rQ\rB\r");
    t->backend.key(keys::esc, 2 * second);
    t->backend.type("1\r", 2 * second);
    t->backend.type("\r", 2 * second);
    t->backend.type("x", 2 * second); // the welcome page of a first sitting
    answerGoalAndStart(*t);
    return t;
}

// The learner's own file in the learner directory.
std::string personalFileOf(const Tutor& t)
{
    for (const auto& entry : std::filesystem::directory_iterator(t.home))
        if (std::string name = entry.path().filename().string(); name.size() == 12 && name.ends_with(".qdc"))
            return fileBytes(entry.path());
    return {};
}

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
    t->run("desk");
    EXPECT_EQ((std::vector<std::string> { "coach", "desk", "board", "drill", "desk" }), t->started);
    const SessionRecord& r = t->record;
    EXPECT_EQ(r.lessonBestAccuracyLetters, 100);
    EXPECT_EQ(r.lessonBestSpeedLetters, 43);
    EXPECT_EQ(r.userName, "Ann");
    // desk has recorded the sitting and is back at its main menu.
    EXPECT_TRUE(t->scenarioEnded);
    std::string personal = personalFileOf(*t);
    ASSERT_GT(personal.size(), 45u);
    EXPECT_EQ(personal[45], 1); // sittings recorded
    EXPECT_NE(t->row(3).find("QUILLDECK MAIN MENU"), std::string::npos);
}

// The roster on the current drive, the word list only on drive C: the
// lesson finds it there, and at its end desk finds the roster again on the
// drive it came from and records the sitting.
TEST(DrillThroughDesk, AWordListOnlyOnDriveCLeavesTheSittingRecorded)
{
    auto onlyOnC = [](Tutor& tutor) {
        tutor.drive[2] = tutor.home / "c";
        std::filesystem::create_directories(tutor.drive[2]);
        std::filesystem::copy_file(tutor.dataDir / "WORDLSTQ.TXT", tutor.drive[2] / "WORDLSTQ.TXT");
        tutor.dataDir = tutor.home / "empty";
        std::filesystem::create_directories(tutor.dataDir);
        tutor.remountDrives();
    };
    auto probe = newLearnerLesson(onlyOnC);
    probe->run("desk");
    ASSERT_TRUE(probe->scenarioEnded);
    EXPECT_EQ(probe->record.dataDrive.str(), "c:");
    EXPECT_EQ(probe->row(15).find("Wait..."), std::string::npos) << probe->row(15);
    std::string line = shownLine(*probe);
    ASSERT_EQ(line.size(), 14u);

    auto t = newLearnerLesson(onlyOnC);
    typeText(*t, line);
    t->backend.key(keys::esc, 2 * second);
    t->backend.type("y\r", 300 * millisecond);
    t->run("desk");
    EXPECT_TRUE(t->scenarioEnded);
    std::string personal = personalFileOf(*t);
    ASSERT_GT(personal.size(), 45u);
    EXPECT_EQ(personal[45], 1); // sittings recorded
    EXPECT_NE(t->row(3).find("QUILLDECK MAIN MENU"), std::string::npos) << t->row(22);
}

} // namespace

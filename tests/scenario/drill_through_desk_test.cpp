// A whole sitting through the real flow: coach, desk's Add New User and
// Begin Lesson, board, drill; a line typed, the lesson left, and desk
// recording it.
#include "tests/scenario/desk_scenario.h"
#include "tests/scenario/drill_scenario.h"

#include <gtest/gtest.h>

#include "common/platform/file_locks.h"
#include "common/platform/mbf.h"

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace drilltest;
using desktest::fileBytes;

// A new Beginner made with desk's form, then chosen for a lesson; keys up
// to the space bar that starts the first line.
std::unique_ptr<Tutor> newLearnerLesson()
{
    auto t = std::make_unique<Tutor>();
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

// The learner file of the one learner of a run's directory.
std::string learnerFileOf(const Tutor& t)
{
    for (const auto& entry : std::filesystem::directory_iterator(t.home)) {
        std::string name = entry.path().filename().string();
        if (name.size() == 12 && name.ends_with(".qdc"))
            return name;
    }
    return {};
}

// A run on the learner files another run left behind.
std::unique_ptr<Tutor> restartOn(const Tutor& killed)
{
    auto t = std::make_unique<Tutor>();
    for (const auto& entry : std::filesystem::directory_iterator(killed.home))
        std::filesystem::copy(entry.path(), t->home / entry.path().filename());
    return t;
}

// A lesson killed after three scored lines is recorded at the next start,
// once: a second start records nothing more.
TEST(DrillThroughDesk, ALessonKilledAfterThreeLinesIsRecordedOnceAtTheNextStart)
{
    // Each probe shows the next line the same keys lead to.
    std::vector<std::string> lines;
    auto lessonAfter = [&](std::size_t count) {
        auto t = newLearnerLesson();
        for (std::size_t i = 0; i < count; ++i) {
            typeText(*t, lines[i]);
            t->backend.type(" ", 3 * second); // the score board's Space Bar
        }
        return t;
    };
    for (std::size_t i = 0; i < 3; ++i) {
        auto probe = lessonAfter(i);
        probe->run("desk");
        lines.push_back(shownLine(*probe));
        ASSERT_FALSE(lines.back().empty()) << i;
    }
    // The fourth line is on the screen when the tutor is killed.
    auto killed = lessonAfter(3);
    killed->run("desk");
    lessonLock::release(); // the kernel's part of the kill
    std::string file = learnerFileOf(*killed);
    ASSERT_FALSE(file.empty());
    std::string journal = file.substr(0, 8) + ".qdj";
    ASSERT_TRUE(std::filesystem::exists(killed->home / journal));
    EXPECT_EQ(int16At(fileBytes(killed->home / file), 45), 0) << "nothing recorded at the kill";

    auto restarted = restartOn(*killed);
    restarted->run("coach");
    EXPECT_NE(restarted->row(22).find("Your last lesson was interrupted; its 3 lines have been recorded."), std::string::npos)
        << restarted->row(22);
    std::string recorded = fileBytes(restarted->home / file);
    EXPECT_EQ(int16At(recorded, 45), 1);
    EXPECT_NE(recorded.substr(2560, 16), std::string(16, '\0')) << "the sitting's slot";
    EXPECT_FALSE(std::filesystem::exists(restarted->home / journal));

    auto again = restartOn(*restarted);
    again->run("coach");
    EXPECT_EQ(fileBytes(again->home / file), recorded) << "not recorded twice";
    EXPECT_EQ(again->row(22).find("interrupted"), std::string::npos);
}

// A learner in a lesson at another tutor is refused at the choice; once
// that tutor is gone the lesson can start.
TEST(DrillThroughDesk, ALearnerInALessonElsewhereIsRefusedAtTheChoice)
{
    auto probe = newLearnerLesson();
    probe->run("desk");
    lessonLock::release();
    std::string file = learnerFileOf(*probe);
    ASSERT_FALSE(file.empty());

    auto t = restartOn(*probe);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t other = ::fork();
    if (other == 0) {
        char taken = lessonLock::take(t->home.string(), file).value_or(false) ? 'y' : 'n';
        (void)!::write(ready[1], &taken, 1);
        ::pause();
        ::_exit(0);
    }
    char taken = 0;
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);
    ASSERT_EQ(taken, 'y');

    t->run("coach", 1);
    t->backend.type("1\r", 2 * second);
    t->backend.type("\r", 2 * second);
    t->run("desk");
    EXPECT_NE(t->row(21).find("This learner is in a lesson at another tutor.  Choose another."), std::string::npos) << t->row(21);
    EXPECT_EQ(t->started.back(), "desk") << "no lesson started";

    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);
    // desk starts again at its main menu: the same choice.
    t->backend.type("1\r", 2 * second);
    t->backend.type("\r", 2 * second);
    t->backend.type("x", 2 * second); // the welcome page of a first sitting
    t->run("desk");
    EXPECT_EQ(t->started.back(), "drill");
    lessonLock::release();
}

} // namespace

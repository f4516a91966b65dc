// A whole sitting through the real flow: coach, desk's Add New User and
// Begin Lesson, board, drill; a line typed, the lesson left, and desk
// recording it.
#include "common/routines/delay.h"
#include "tests/scenario/desk_scenario.h"
#include "tests/scenario/drill_scenario.h"

#include <gtest/gtest.h>

#include "common/os/file_locks.h"
#include "common/text/mbf.h"

#include <csignal>
#include <filesystem>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace drilltest;
using desktest::fileBytes;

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
    std::string personal = personalFileOf(*t);
    ASSERT_GT(personal.size(), 45u);
    EXPECT_EQ(personal[45], 1); // sittings recorded
    EXPECT_NE(t->row(3).find("QUILLDECK MAIN MENU"), std::string::npos);
}

// A line pasted in one burst (its first key, then the rest at once) is
// far above the 255 words per minute a record file holds: it is rejected
// and leaves no trace; the line typed after it is scored and recorded.
TEST(DrillThroughDesk, APastedLineIsRejectedAndOnlyTheTypedLineRecorded)
{
    const std::string first = [] {
        auto probe = newLearnerLesson();
        probe->run("desk");
        return shownLine(*probe);
    }();
    auto pasting = [&first] {
        auto t = newLearnerLesson();
        typeText(*t, first.substr(0, 1));
        typeText(*t, first.substr(1), 0);
        return t;
    };

    auto pasted = pasting();
    pasted->run("desk");
    ASSERT_TRUE(pasted->scenarioEnded);
    const SessionRecord& p = pasted->record;
    EXPECT_GT(p.lineSpeed, 255);
    EXPECT_EQ(rowText(pasted->screen(), 18).substr(31, 17), " You're Kidding! ");
    EXPECT_NE(rowText(pasted->screen(), 19).find(" Words Per Minute with 0 Errors"), std::string::npos);
    EXPECT_EQ(p.lessonBestSpeedLetters, 0);
    EXPECT_EQ(p.lessonBestAccuracyLetters, 0);
    EXPECT_FLOAT_EQ(p.phaseStats[0][0], 0.0f);
    EXPECT_FLOAT_EQ(p.phaseStats[0][3], 0.0f);
    EXPECT_FLOAT_EQ(p.charCount[0][static_cast<unsigned char>(first[1])], 0.0f);
    for (char ch : first)
        EXPECT_EQ(p.letterProgress[static_cast<unsigned char>(ch)], 0) << ch;

    auto probe = pasting();
    probe->backend.type(" ", 2 * second);
    probe->run("desk");
    const std::string next = shownLine(*probe);
    ASSERT_EQ(next.size(), 14u);

    auto t = pasting();
    t->backend.type(" ", 2 * second);
    typeText(*t, next);
    t->backend.key(keys::esc, 2 * second);
    t->backend.type("y\r", 300 * millisecond);
    t->run("desk");
    ASSERT_TRUE(t->scenarioEnded);
    EXPECT_NE(t->row(3).find("QUILLDECK MAIN MENU"), std::string::npos);
    std::string personal;
    for (const auto& entry : std::filesystem::directory_iterator(t->home))
        if (entry.path().extension() == ".qdc")
            personal = fileBytes(entry.path());
    ASSERT_GE(personal.size(), 2576u);
    EXPECT_EQ(personal[45], 1); // one sitting
    // Slot 1: the lesson's best and average letter-line speed are the typed
    // line's 43 words per minute (14 characters in 3.9 s).
    const std::string slot = personal.substr(2560, 16);
    EXPECT_EQ(slot[8], 100);  // best letter-line accuracy
    EXPECT_EQ(slot[13], 43); // best letter-line speed
    EXPECT_EQ(slot[15], 43); // average letter-line speed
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

    // The lesson's journal lies beside the learner's file, not on drive C.
    auto journalsIn = [](const std::filesystem::path& dir) {
        int found = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            found += entry.path().extension() == ".qdj" ? 1 : 0;
        return found;
    };
    auto typed = newLearnerLesson(onlyOnC);
    typeText(*typed, line);
    typed->run("desk");
    lessonLock::release();
    EXPECT_EQ(journalsIn(typed->home), 1);
    EXPECT_EQ(journalsIn(typed->drive[2]), 0);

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
    EXPECT_EQ(journalsIn(t->home) + journalsIn(t->drive[2]), 0) << "recorded and removed";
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

// Termination signals during a lesson: wherever the lesson stands (between
// lines, in a line, at the quit prompt, just after the quit was confirmed)
// the lesson ends as a confirmed quit does, desk records the sitting
// exactly as after ESC and "y", and the tutor then ends. A lesson entered
// with the abandon flag already set runs instead of looping for ever.
#include "tests/scenario/desk_scenario.h"
#include "tests/scenario/drill_scenario.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

namespace {

using namespace drilltest;

constexpr int recordLength = 128;
constexpr int statisticsRecords = 20;
constexpr int firstSlotOffset = 160 * 16;

std::string personalFile(const Tutor& t)
{
    for (const auto& entry : std::filesystem::directory_iterator(t.home)) {
        std::string name = entry.path().filename().string();
        if (name.size() == 12 && name.ends_with(".qdc"))
            return desktest::fileBytes(entry.path());
    }
    return {};
}

// What a sitting leaves: the sitting count, the statistics records after
// the header, and the first sitting's slot.
struct Recorded {
    int sittings;
    std::string statistics;
    std::string slot;
    friend bool operator==(const Recorded&, const Recorded&) = default;
};

Recorded recorded(const Tutor& t)
{
    std::string file = personalFile(t);
    if (file.size() < static_cast<std::size_t>(firstSlotOffset + 16))
        return { -1, {}, {} };
    return { file[45], file.substr(recordLength, (statisticsRecords - 1) * recordLength), file.substr(firstSlotOffset, 16) };
}

enum class Stop { BetweenLines, InTheLine, AtThePrompt, AfterYes };

// A new learner's lesson with its first line (or part of it) typed; then
// either the quit keys or a signal at the moment the quit would begin.
std::unique_ptr<Tutor> lessonStopped(const std::string& line, Stop stop, std::optional<int> signal)
{
    auto t = newLearnerLesson();
    typeText(*t, stop == Stop::InTheLine ? line.substr(0, 5) : line);
    HeadlessBackend& b = t->backend;
    std::int64_t quitAt = b.scriptEnd() + 2 * second;
    if (stop == Stop::AtThePrompt || stop == Stop::AfterYes || !signal) {
        b.keyAt(quitAt, keys::esc);
        if (stop == Stop::AfterYes || !signal)
            b.type("y\r", 300 * millisecond);
    }
    if (signal) {
        std::int64_t at = stop == Stop::AtThePrompt ? quitAt + 300 * millisecond
            : stop == Stop::AfterYes               ? b.scriptEnd() + 1
                                                   : quitAt;
        b.signalAt(at, *signal);
    }
    return t;
}

TEST(LessonSignals, ASignalEndsTheLessonAsAConfirmedQuitAndDeskRecordsIt)
{
    auto probe = newLearnerLesson();
    probe->run("desk");
    std::string line = shownLine(*probe);
    ASSERT_EQ(line.size(), 14u);

    struct Case {
        const char* what;
        Stop stop;
        int signal;
    };
    const Case cases[] = {
        { "SIGTERM between lines", Stop::BetweenLines, SIGTERM },
        { "SIGHUP in the middle of a line", Stop::InTheLine, SIGHUP },
        { "SIGINT at the quit prompt", Stop::AtThePrompt, SIGINT },
        { "SIGTERM after the quit was confirmed", Stop::AfterYes, SIGTERM },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto quit = lessonStopped(line, c.stop, std::nullopt);
        quit->run("desk");
        ASSERT_TRUE(quit->scenarioEnded);
        ASSERT_NE(quit->row(3).find("QUILLDECK MAIN MENU"), std::string::npos) << quit->row(3);
        Recorded expected = recorded(*quit);
        ASSERT_EQ(expected.sittings, 1);

        auto t = lessonStopped(line, c.stop, c.signal);
        t->run("desk");
        EXPECT_FALSE(t->scenarioEnded);
        EXPECT_EQ(t->started, (std::vector<std::string> { "coach", "desk", "board", "drill", "desk" }));
        EXPECT_EQ(t->last.kind, TransferKind::EndTutor);
        EXPECT_EQ(recorded(*t), expected);
        EXPECT_EQ(t->record.lessonBestAccuracyLetters, c.stop == Stop::InTheLine ? 0 : 100);
        // Done at once, not after the waits of the screens on the way.
        EXPECT_LT(t->backend.nowMicros() - quit->backend.nowMicros(), 1 * second);
    }
}

TEST(LessonSignals, ASignalAtTheMainMenuEndsTheTutorAtOnce)
{
    Tutor t;
    desktest::writeLearners(t, {});
    desktest::startAtTitle(t);
    t.backend.signalAt(30 * second, SIGTERM);
    t.run("desk");
    EXPECT_FALSE(t.scenarioEnded);
    EXPECT_EQ(t.last.kind, TransferKind::EndProgram);
    EXPECT_EQ(t.last.exitCode, 128 + SIGTERM);
    EXPECT_EQ(t.backend.nowMicros() / second, 30);
}

TEST(LessonSignals, ALessonHandedOverAbandonedStillRuns)
{
    // Before, drill set the lesson up over and over without waiting.
    auto t = lessonTutor({}, [](Tutor& tutor) { tutor.record.abortFlag = 1; });
    answerGoalAndStart(*t);
    runLesson(*t);
    ASSERT_TRUE(t->scenarioEnded);
    EXPECT_EQ(shownLine(*t).size(), 14u);
    EXPECT_EQ(t->record.state, stages::lesson);
}

} // namespace

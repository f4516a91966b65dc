// A whole lesson of a learner of each layout, who reads each expected
// character off the screen and types it right at a steady pace, in virtual
// time: from the first line of the layout's first letters the learning
// model takes the learner through phases 1, 2 and 3 and every new letter
// until the whole teaching order is learned, and a new cycle starts.
#include "tests/support/captured_printer.h"
#include "board/board_program.h"
#include "drill/drill_program.h"
#include "tests/unit/drill_coach_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <set>

namespace {

// A keyboard played by the learner. Virtual time and the key queue are a
// headless backend's; whenever the lesson waits for a key and none is on
// its way, the learner looks at the screen and plans the next one, one
// pace after the last.
class SteadyLearner final : public Backend {
public:
    SteadyLearner(const SessionRecord& record, std::int64_t paceMicros)
        : record_(record)
        , pace_(paceMicros)
    {
        for (int ch = 32; ch <= 126; ++ch)
            physical_[static_cast<std::size_t>(record.typedCharMap[ch] & 0x7F)] = static_cast<char>(ch);
    }

    void watch(const ScreenBuffer& screen) { screen_ = &screen; }

    std::int64_t monotonicMicros() override { return clock_.monotonicMicros(); }
    std::int64_t localWallMicros() override { return clock_.localWallMicros(); }
    // Keys taken without waiting find only what the learner already typed;
    // the learner types when the lesson waits.
    std::optional<RawKey> takeKey() override { return clock_.takeKey(); }
    bool waitKeyUntil(std::int64_t deadline) override
    {
        plan();
        return clock_.waitKeyUntil(deadline);
    }
    void sleepUntil(std::int64_t deadline) override { clock_.sleepUntil(deadline); }
    void present(const ScreenBuffer&) override {}

    // What the learner went through.
    std::set<int> phasesTyped;
    int linesStarted = 0;
    std::string firstLine;
    long keysTyped = 0;
    bool everyLetterLearned = false;
    std::string learnedWhenAllLearned;
    int cyclesAtStart = -1;

private:
    void plan()
    {
        if (clock_.pendingKeys() > 0)
            return;
        if (cyclesAtStart < 0)
            cyclesAtStart = record_.cyclesCompleted;
        if (record_.cyclesCompleted > cyclesAtStart)
            throw ScenarioEnd {};
        if (record_.letterOrder[1].empty() && !everyLetterLearned) {
            everyLetterLearned = true;
            learnedWhenAllLearned = record_.letterOrder[2].str();
        }
        // Bounds the lesson should never come near.
        if (++keysTyped > 400000 || clock_.nowMicros() > 12LL * 3600 * 1000000)
            throw ScenarioEnd {};
        char ch = nextCharacter();
        last_ = std::max(last_ + pace_, clock_.nowMicros());
        clock_.keyAt(last_, charKey(ch));
    }

    // While a line is typed the "_" under it marks the place of the next
    // key: the character above it is the one to type. Otherwise the
    // learner answers the speed goal with Enter or presses the space bar.
    char nextCharacter()
    {
        std::string typed = rowText(*screen_, 13);
        std::size_t mark = typed.find_last_not_of(' ');
        if (mark != std::string::npos && mark >= 12 && typed[mark] == '_' && typed[11] == '>') {
            if (mark == 12) {
                if (++linesStarted == 1)
                    firstLine = rowText(*screen_, 12);
                phasesTyped.insert(record_.drillPhase);
            }
            char expected = rowText(*screen_, 12)[mark];
            return physical_[static_cast<std::size_t>(static_cast<unsigned char>(expected) & 0x7F)];
        }
        if (rowText(*screen_, 17).find("My speed goal") != std::string::npos)
            return '\r';
        return ' ';
    }

    HeadlessBackend clock_;
    const SessionRecord& record_;
    const ScreenBuffer* screen_ = nullptr;
    std::int64_t pace_;
    std::int64_t last_ = 0;
    std::array<char, 128> physical_ {};
};

struct LessonOfALayout {
    explicit LessonOfALayout(std::string_view layout)
    {
        char pattern[] = "/tmp/quilldeck-coach-XXXXXX";
        home = mkdtemp(pattern);
        coachtest::fillLearnerRecord(record, layout);
        record.chainVector = 3;
        record.nextProgram = "drill";
        record.sessionCount = 3;
        learner = std::make_unique<SteadyLearner>(record, 300000);
        DriveConfig drives;
        drives.learnerDir = home.string();
        drives.installedDataDir = QUILLDECK_SOURCE_DIR "/data";
        files = std::make_unique<Files>(drives, printer);
        platform = std::make_unique<Platform>(*learner, *files, printer);
        learner->watch(platform->console.buffer());
        ClockBytes now = platform->timeOfDay();
        record.madeClock = std::string(reinterpret_cast<const char*>(now.data()), now.size());
    }
    ~LessonOfALayout()
    {
        std::error_code ignored;
        std::filesystem::remove_all(home, ignored);
    }

    void run()
    {
        ASSERT_EQ(board::run(record, *platform).kind, TransferKind::HandOff);
        EXPECT_THROW(drill::run(record, *platform), ScenarioEnd);
    }

    std::filesystem::path home;
    SessionRecord record {};
    CapturedPrinter printer;
    std::unique_ptr<SteadyLearner> learner;
    std::unique_ptr<Files> files;
    std::unique_ptr<Platform> platform;
};

std::string sorted(std::string text)
{
    std::sort(text.begin(), text.end());
    return text;
}

class DrillCoachLearning : public ::testing::TestWithParam<const char*> {};

TEST_P(DrillCoachLearning, SteadyLearnerLearnsTheWholeOrderAndStartsANewCycle)
{
    LessonOfALayout lesson(GetParam());
    const std::string order = lesson.record.fullOrder.str();
    lesson.run();
    const SteadyLearner& learner = *lesson.learner;
    const SessionRecord& r = lesson.record;

    // The first line drills the first four letters of the layout's own
    // order, its home keys.
    std::string firstLetters = learner.firstLine;
    std::erase(firstLetters, ' ');
    ASSERT_FALSE(firstLetters.empty());
    for (char ch : firstLetters)
        EXPECT_NE(order.substr(0, 4).find(ch), std::string::npos) << learner.firstLine;
    EXPECT_EQ(learner.phasesTyped, (std::set<int> { 1, 2, 3 }));
    ASSERT_TRUE(learner.everyLetterLearned);
    EXPECT_EQ(sorted(learner.learnedWhenAllLearned), sorted(order));
    EXPECT_EQ(r.cyclesCompleted, 1);
    // The new cycle rebuilt the lists from the ranking and cleared the
    // counters; the lesson goes on with letters to learn in phase 1.
    EXPECT_FALSE(r.letterOrder[1].empty());
    EXPECT_EQ(sorted(r.letterOrder[1].str() + r.letterOrder[2].str()), sorted(order));
    EXPECT_EQ(r.drillPhase, 1);
    for (int ch = 0; ch < 128; ++ch)
        ASSERT_EQ(r.letterProgress[ch], 0) << ch;
    EXPECT_FALSE(r.fastestLetters.empty());
    // Only right keys: every letter line was scored without an error.
    EXPECT_EQ(r.lessonAverageAccuracyLetters, 100);
    EXPECT_EQ(r.lessonAverageAccuracyWords, 100);
    EXPECT_GT(learner.linesStarted, static_cast<int>(order.size()));
}

INSTANTIATE_TEST_SUITE_P(Layouts, DrillCoachLearning, ::testing::Values("Q", "D", "C", "H", "W"),
    [](const auto& info) {
        std::string name(layoutOfLetter(info.param)->name);
        std::erase(name, '-');
        return name;
    });

} // namespace

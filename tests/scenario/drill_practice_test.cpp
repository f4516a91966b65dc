// A practice text and a timed test through the real flow: a learner added
// at desk chooses a lesson with QUILLDECK_TEXT (and QUILLDECK_TEST_MINUTES)
// set, as `quilldeck --text FILE --minutes N` sets them; the lesson types
// the text's lines, and desk records the sitting. Learners of the levels
// that start with word lines and both layouts take part.
#include "report/learner_data.h"
#include "tests/scenario/desk_scenario.h"
#include "tests/scenario/drill_scenario.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using namespace drilltest;
namespace fs = std::filesystem;

// A setting of the run for one test.
struct SettingScope {
    SettingScope(const char* name, const std::string& value)
        : name_(name)
    {
        setenv(name, value.c_str(), 1);
    }
    ~SettingScope() { unsetenv(name_); }
    SettingScope(const SettingScope&) = delete;
    SettingScope& operator=(const SettingScope&) = delete;

private:
    const char* name_;
};

// The learner's practice text, in a directory of its own.
class PracticeFile {
public:
    explicit PracticeFile(const std::string& text)
        : dir_(fs::temp_directory_path() / ("qd_text_" + std::to_string(::getpid()) + "_" + std::to_string(++made_)))
    {
        fs::create_directories(dir_);
        std::ofstream(path(), std::ios::binary) << text;
    }
    ~PracticeFile() { fs::remove_all(dir_); }
    std::string path() const { return (dir_ / "sample.txt").string(); }

private:
    static inline int made_ = 0;
    fs::path dir_;
};

// A new learner of `level` ("B", "I" or "A") and `layout` added at desk and
// chosen for a lesson, up to the space bar that starts the first line (or,
// `started` false, up to the lesson's set-up).
std::unique_ptr<Tutor> newLearner(const char* level, const char* layout = "Q", bool started = true)
{
    auto t = std::make_unique<Tutor>();
    t->run("coach", 1);
    t->backend.type("y\r"); // a new roster file on a fresh installation
    t->backend.type("3\r", 2 * second);
    t->backend.type(std::string("Ann\r") + layout + "\r" + level + "\r");
    t->backend.key(keys::esc, 2 * second);
    t->backend.type("1\r", 2 * second);
    t->backend.type("\r", 2 * second);
    t->backend.type("x", 2 * second); // the welcome page of a first sitting
    if (started)
        answerGoalAndStart(*t);
    return t;
}

std::string learnerFileOf(const Tutor& t, std::string_view extension)
{
    for (const auto& entry : fs::directory_iterator(t.home))
        if (std::string name = entry.path().filename().string(); name.size() == 12 && name.ends_with(extension))
            return name;
    return {};
}

constexpr std::string_view sampleText = "Practice makes perfect.\n\nType \u201Cyour own\u201D words\u2026\n";

// An Intermediate learner's text to its end: the first line is the text's
// first words, each line is scored as a word line, "End of the text." ends
// the lesson and desk records it; the letter lists stay as they were.
TEST(DrillPractice, APracticeTextIsTypedToItsEndAndRecorded)
{
    PracticeFile text { std::string(sampleText) };
    SettingScope setting("QUILLDECK_TEXT", text.path());
    auto script = [](Tutor& t, bool toTheEnd) {
        typeText(t, "Practice makes perfect.");
        t.backend.type(" ", 2 * second);
        typeText(t, "Type \"your own\" words...");
        if (toTheEnd)
            t.backend.type(" ", 2 * second);
    };

    auto first = newLearner("I");
    first->run("desk");
    EXPECT_EQ(shownLine(*first), "Practice makes perfect.");
    EXPECT_NE(first->row(14).find(" Stressing Speed--keep going "), std::string::npos);

    auto end = newLearner("I");
    script(*end, false);
    end->run("desk");
    EXPECT_EQ(shownLine(*end), "Type \"your own\" words...");
    EXPECT_NE(end->row(19).find(" 0 Errors"), std::string::npos) << end->row(19);
    EXPECT_NE(end->row(22).find("  End of the text.  "), std::string::npos) << end->row(22);
    EXPECT_EQ(end->started.back(), "drill");

    auto t = newLearner("I");
    script(*t, true);
    t->run("desk");
    EXPECT_EQ((std::vector<std::string> { "coach", "desk", "board", "drill", "desk" }), t->started);
    EXPECT_NE(t->row(3).find("QUILLDECK MAIN MENU"), std::string::npos);
    const SessionRecord& r = t->record;
    EXPECT_GT(r.lessonBestSpeedWords, 0);
    EXPECT_EQ(r.lessonAverageAccuracyWords, 100);
    EXPECT_EQ(r.letterOrder[1], qwertyOrder);
    EXPECT_EQ(r.userLevel, 2);
    std::string personal = desktest::fileBytes(t->home / learnerFileOf(*t, ".qdc"));
    ASSERT_GT(personal.size(), 45u);
    EXPECT_EQ(personal[45], 1); // one sitting recorded
    EXPECT_EQ(learnerFileOf(*t, ".qdj"), ""); // the journal is gone
}

// An Advanced Dvorak learner: the characters the layout cannot type are
// named, with their places in the file, before the lesson starts, and the
// lines that hold them never come.
TEST(DrillPractice, CharactersTheLayoutCannotTypeAreNamedAndTheirLinesSkipped)
{
    PracticeFile text { "na\u00EFve caf\u00E9\n\nplain words\n" };
    SettingScope setting("QUILLDECK_TEXT", text.path());
    {
        auto t = newLearner("A", "D", false);
        t->run("desk");
        EXPECT_EQ(t->row(12), " Your keyboard cannot type 2 characters of sample.txt; their lines are skipped: ");
        EXPECT_EQ(t->row(13).substr(0, 60), " line 1 column 3 \u00EF (U+00EF), line 1 column 10 \u00E9 (U+00E9). ");
        EXPECT_NE(t->row(14).find(" Press Space Bar to continue. "), std::string::npos);
    }
    auto t = newLearner("A", "D", false);
    t->backend.type(" ", 2 * second); // the notice read
    answerGoalAndStart(*t);
    t->run("desk");
    EXPECT_EQ(shownLine(*t), "plain words");
}

// The text of the test: six lines of a paragraph each.
constexpr std::string_view testLines[] = {
    "the quick brown fox jumps over the lazy dog",
    "pack my box with five dozen liquor jugs",
    "how vexingly quick daft zebras jump",
    "sphinx of black quartz judge my vow",
    "the five boxing wizards jump quickly",
    "jackdaws love my big sphinx of quartz",
};

// A one-minute test of the six lines, each a paragraph of the text, for
// the length of a test.
struct OneMinuteTestOfTheLines {
    static std::string text()
    {
        std::string text;
        for (std::string_view line : testLines)
            text += std::string(line) + "\n\n";
        return text;
    }
    PracticeFile file { text() };
    SettingScope setting { "QUILLDECK_TEXT", file.path() };
    SettingScope minutes { "QUILLDECK_TEST_MINUTES", "1" };
};

// Keys 0..193 of the lines one after another, 310 ms apart, but key 52 a
// wrong one after a second's hesitation: the minute from the first key ends
// after key 191, so the test counts 192 characters and one error.
void typeTheTest(Tutor& t)
{
    std::string stream;
    for (std::string_view line : testLines)
        stream += line;
    t.backend.type(stream.substr(0, 52), 310 * millisecond);
    t.backend.type("x", 1 * second);
    t.backend.type(stream.substr(53, 194 - 53), 310 * millisecond);
}

TEST(DrillPractice, AOneMinuteTestEndsAtItsMinuteWithItsResultAndIsReadBackByTheReport)
{
    OneMinuteTestOfTheLines settings;

    auto shown = newLearner("A");
    typeTheTest(*shown);
    shown->run("desk");
    EXPECT_SCREEN(shown->screen(), "drill/timed_test_result");

    auto t = newLearner("A");
    typeTheTest(*t);
    t->backend.type(" ", 3 * second);
    t->run("desk");
    EXPECT_EQ(t->started.back(), "desk");
    EXPECT_NE(t->row(3).find("QUILLDECK MAIN MENU"), std::string::npos);
    // The test is the sitting; the letter lists of an Advanced learner's
    // first lesson are not touched.
    std::string personal = desktest::fileBytes(t->home / learnerFileOf(*t, ".qdc"));
    ASSERT_GT(personal.size(), 45u);
    EXPECT_EQ(personal[45], 1);
    EXPECT_EQ(t->record.letterOrder[1], qwertyOrder);

    auto roster = report::readRoster(t->home.string());
    ASSERT_TRUE(roster);
    ASSERT_EQ(roster->learners.size(), 1u);
    report::Learner& ann = roster->learners[0];
    report::readPersonalFile(t->home.string(), ann, 2026);
    ASSERT_EQ(ann.tests.size(), 1u);
    const TestResult& test = ann.tests[0];
    EXPECT_EQ(test.minutes, 1);
    EXPECT_EQ(test.text, "sample.txt");
    EXPECT_EQ(test.characters, 192);
    EXPECT_EQ(test.errors, 1);
    EXPECT_EQ(test.grossSpeed, 38); // 192 / 5 = 38.4 words in the minute
    EXPECT_EQ(test.netSpeed, 37);   // less the one uncorrected error
    EXPECT_EQ(test.accuracy, 99);   // 191 / 192
    EXPECT_EQ(test.date.size(), 10u);
    EXPECT_EQ(learnerFileOf(*t, ".qdt"), learnerFileOf(*t, ".qdc").substr(0, 8) + ".qdt");
}

// A Beginner's test on the learner's own word lines: every key of a test
// line moves on, so keys that are all wrong fill the minute: 194 keys 310 ms
// apart from the first, every one an error, give a gross speed of 39 and a
// net speed of 0, never less.
TEST(DrillPractice, ATestOnTheLearnersOwnWordLinesNeverGivesANetSpeedBelowZero)
{
    SettingScope minutes("QUILLDECK_TEST_MINUTES", "1");
    auto t = newLearner("B");
    t->backend.type(std::string(196, '#'), 310 * millisecond);
    t->backend.type(" ", 3 * second);
    t->run("desk");
    EXPECT_EQ(t->started.back(), "desk");
    std::vector<TestResult> tests = readTestResults(desktest::fileBytes(t->home / learnerFileOf(*t, ".qdt")));
    ASSERT_EQ(tests.size(), 1u);
    EXPECT_EQ(tests[0].text, "");
    EXPECT_EQ(tests[0].characters, 194);
    EXPECT_EQ(tests[0].errors, 194);
    EXPECT_EQ(tests[0].grossSpeed, 39);
    EXPECT_EQ(tests[0].netSpeed, 0);
    EXPECT_EQ(tests[0].accuracy, 0);
}

// Gross and net speed of typed streams with known intervals and errors: a
// one-minute test counts the keys typed before its minute is up (the first
// key starts it), every n-th key of the stream a wrong one.
TEST(DrillPractice, GrossAndNetSpeedOfTypedStreams)
{
    OneMinuteTestOfTheLines settings;
    struct Case {
        std::int64_t gap;
        int errorEvery; // 0: none
        long characters;
        long errors;
        int gross;
        int net;
        int accuracy;
    };
    const Case cases[] = {
        { 250 * millisecond, 0, 240, 0, 48, 48, 100 },   // keys 0..239 before 60 s
        { 400 * millisecond, 50, 150, 3, 30, 27, 98 },   // three wrong keys cost 3 WPM
        { 600 * millisecond, 10, 100, 10, 20, 10, 90 },  // ten cost half the speed
        { 1000 * millisecond, 3, 60, 20, 12, 0, 67 },    // more errors than words: 0
    };
    // The lines one after another; the test starts the text again at its end.
    std::string lines;
    while (lines.size() < 300)
        for (std::string_view line : testLines)
            lines += line;
    for (const Case& c : cases) {
        std::string stream = lines.substr(0, static_cast<std::size_t>(c.characters) + 2);
        for (std::size_t i = 1; c.errorEvery != 0 && i <= stream.size(); ++i)
            if (i % static_cast<std::size_t>(c.errorEvery) == 0)
                stream[i - 1] = '#';
        auto t = newLearner("I");
        t->backend.type(stream, c.gap);
        t->run("desk");
        std::vector<TestResult> tests = readTestResults(desktest::fileBytes(t->home / learnerFileOf(*t, ".qdt")));
        ASSERT_EQ(tests.size(), 1u) << c.gap;
        EXPECT_EQ(tests[0].characters, c.characters) << c.gap;
        EXPECT_EQ(tests[0].errors, c.errors) << c.gap;
        EXPECT_EQ(tests[0].grossSpeed, c.gross) << c.gap;
        EXPECT_EQ(tests[0].netSpeed, c.net) << c.gap;
        EXPECT_EQ(tests[0].accuracy, c.accuracy) << c.gap;
    }
}

} // namespace

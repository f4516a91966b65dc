// The figures of a timed test on typed streams of known length, time and
// errors, and the file of a learner's tests.
#include "common/learner_files/test_results.h"
#include "drill/timed_test.h"

#include <gtest/gtest.h>

namespace {

using namespace drill;

TEST(TimedTestFigures, GrossAndNetSpeedAndAccuracy)
{
    struct Case {
        long characters;
        long errors;
        double minutes;
        int gross;
        int net;
        int accuracy;
    };
    const Case cases[] = {
        { 250, 0, 1, 50, 50, 100 },    // 50 words in a minute, no error
        { 250, 5, 1, 50, 45, 98 },     // five uncorrected errors cost 5 WPM
        { 1000, 10, 5, 40, 38, 99 },   // five minutes: 200 words, 2 errors a minute
        { 12, 0, 1, 2, 2, 100 },       // 2.4 words round down
        { 13, 0, 1, 3, 3, 100 },       // 2.6 round up
        { 50, 20, 1, 10, 0, 60 },      // more errors than words: net never below 0
        { 0, 0, 1, 0, 0, 0 },          // nothing typed
        { 3, 3, 1, 1, 0, 0 },          // every key wrong
        { 60000, 0, 60, 200, 200, 100 }, // the longest test at 200 WPM
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grossSpeed(c.characters, c.minutes), c.gross) << c.characters << " in " << c.minutes;
        EXPECT_EQ(netSpeed(c.characters, c.errors, c.minutes), c.net) << c.characters << "/" << c.errors;
        EXPECT_EQ(testAccuracy(c.characters, c.errors), c.accuracy) << c.characters << "/" << c.errors;
    }
}

TEST(TimedTestFigures, TheSlowestKeysByMillisecondsPerStroke)
{
    TestTally tally;
    // Wait units of 20 ms: e twice at 10 units (200 ms), k at 25, a at 5,
    // the space bar at 15, j, l and d below them.
    for (auto [ch, units] : std::initializer_list<std::pair<int, double>> {
             { 'e', 10 }, { 'e', 10 }, { 'k', 25 }, { 'a', 5 }, { ' ', 15 }, { 'j', 4 }, { 'l', 3 }, { 'd', 12 } })
        tally.addKey(ch, units);
    using Keys = std::vector<std::pair<int, int>>;
    EXPECT_EQ(slowestKeys(tally, 5), (Keys { { 'k', 500 }, { ' ', 300 }, { 'd', 240 }, { 'e', 200 }, { 'a', 100 } }));
    EXPECT_TRUE(slowestKeys(TestTally {}, 5).empty());
}

TEST(TestResultsFile, AddsTestsAndReadsThemBack)
{
    TestResult first { "2026-12-21", "09:15", 1, "", 42, 40, 97, 210, 2 };
    TestResult second { "2026-12-22", "18:02", 60, "my \"notes\", part 1.txt", 200, 198, 100, 60000, 0 };
    std::string file = withTestResult("", first);
    EXPECT_EQ(file, std::string(testsHeader) + "\n2026-12-21,09:15,1,,42,40,97,210,2\n");
    file = withTestResult(file, second);
    EXPECT_NE(file.find(",\"my \"\"notes\"\", part 1.txt\","), std::string::npos);
    EXPECT_EQ(readTestResults(file), (std::vector<TestResult> { first, second }));
    // A damaged line costs only itself; CR LF line ends read as well.
    std::string damaged = file + "2026-12-23,10:00,5,x,4\n\"unclosed,1\r\n";
    damaged += "2026-12-24,10:00,5,x.txt,30,29,99,750,1\r\n";
    std::vector<TestResult> read = readTestResults(damaged);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[2].text, "x.txt");
    EXPECT_EQ(testsNameOf("qd1201An.qdc"), "qd1201An.qdt");
}

} // namespace

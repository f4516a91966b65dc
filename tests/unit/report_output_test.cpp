// The report's text forms against golden files (tests/golden/report/*.txt;
// QUILLDECK_UPDATE_GOLDEN=1 rewrites them), the chart's fit to the width,
// colour, and the command line.
#include "report/export_formats.h"
#include "report/report_program.h"
#include "report/progress_chart.h"
#include "report/report_options.h"
#include "report/text_report.h"
#include "report/text_table.h"
#include "tests/unit/report_fixture_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using reporttest::FixtureDirectory;

namespace {

::testing::AssertionResult matchesTextGolden(const std::string& actual, const std::string& name)
{
    std::string path = std::string(QUILLDECK_GOLDEN_DIR) + "/report/" + name + ".txt";
    // A value beginning with 1 rewrites the golden file and succeeds without comparing, so a run
    // in this mode proves nothing about the output. Unset, empty or 0 goes on to the comparison.
    if (const char* update = std::getenv("QUILLDECK_UPDATE_GOLDEN"); update && *update == '1') {
        std::ofstream(path, std::ios::binary) << actual;
        return ::testing::AssertionSuccess();
    }
    std::ifstream in(path, std::ios::binary);
    // A missing golden file is a failure of its own, with the output in the message, and is not
    // taken for an empty expected text.
    if (!in)
        return ::testing::AssertionFailure() << "no golden file " << path << "; the output is:\n" << actual;
    std::string expected { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    if (expected == actual)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the output differs from " << path << ":\n" << actual;
}

// The three values are UTF-8 drawing, colour and the width in columns. Both styles leave colour
// off, so the golden files hold no escape sequences.
constexpr report::TextStyle utf8Plain { true, false, 80 };
constexpr report::TextStyle asciiPlain { false, false, 80 };

} // namespace

TEST(ReportText, ClassOverview)
{
    FixtureDirectory fixture;
    EXPECT_TRUE(matchesTextGolden(report::classOverview(fixture.read(), utf8Plain), "class_overview"));
}

TEST(ReportText, LearnerReportWithChartAndHeatMap)
{
    FixtureDirectory fixture;
    // One read serves the four comparisons. The indexes follow the fixture's order, so learners
    // reordered there would be held against the wrong golden files.
    report::Roster roster = fixture.read();
    EXPECT_TRUE(matchesTextGolden(report::learnerReport(roster.learners[0], utf8Plain), "ann_utf8"));
    EXPECT_TRUE(matchesTextGolden(report::learnerReport(roster.learners[0], asciiPlain), "ann_ascii"));
    EXPECT_TRUE(matchesTextGolden(report::learnerReport(roster.learners[1], utf8Plain), "bob_dvorak_utf8"));
    EXPECT_TRUE(matchesTextGolden(report::learnerReport(roster.learners[2], utf8Plain), "carla_no_sittings"));
}

TEST(ReportText, AsciiAndPlainTextHoldNoEscapeOrWideCharacter)
{
    FixtureDirectory fixture;
    report::Roster roster = fixture.read();
    for (const report::Learner& l : roster.learners) {
        std::string text = report::learnerReport(l, asciiPlain);
        // Newline and the codes 32 to 126 pass. A tab, an escape (27) or a byte of a UTF-8
        // sequence fails, also where char is signed and such a byte is negative. The cast makes
        // the message show it as 128 to 255.
        for (char ch : text)
            ASSERT_TRUE(ch == '\n' || (ch >= 32 && ch < 127)) << l.entry.rosterName << ": byte " << int(static_cast<unsigned char>(ch));
    }
    // The same learner with colour on must hold green and the reset, and with colour off no escape
    // at all, so the difference comes from the style and not from the data.
    std::string coloured = report::learnerReport(roster.learners[0], report::TextStyle { true, true, 80 });
    EXPECT_NE(coloured.find("\x1b[32m"), std::string::npos);
    EXPECT_NE(coloured.find("\x1b[0m"), std::string::npos);
    EXPECT_EQ(report::learnerReport(roster.learners[0], utf8Plain).find('\x1b'), std::string::npos);
}

TEST(ReportText, ChartFitsTheWidth)
{
    // A long history: bars of several sittings when they do not fit.
    std::vector<report::Sitting> sittings;
    for (int n = 1; n <= 500; ++n) {
        report::Sitting s;
        s.number = n;
        // Speeds run through 0 to 49 and accuracies through 50 to 99, so the history includes
        // sittings of speed 0, such as numbers 50 and 100.
        s.averageSpeed = n % 50;
        s.averageAccuracy = 50 + n % 50;
        sittings.push_back(s);
    }
    for (int width : { 40, 80, 132, 200 }) {
        for (bool utf8 : { true, false }) {
            // From a single sitting to far more than there are columns, so charts with room to
            // spare and charts that must group sittings are both measured, at four widths and in
            // both character sets.
            for (std::size_t count : { std::size_t { 1 }, std::size_t { 7 }, std::size_t { 73 }, std::size_t { 500 } }) {
                std::vector<report::Sitting> some(sittings.begin(), sittings.begin() + static_cast<std::ptrdiff_t>(count));
                // displayWidth counts columns, not bytes: a UTF-8 character can take several bytes
                // for one column, so size() would refuse lines that fit.
                for (const std::string& line : report::progressChart(some, report::TextStyle { utf8, false, width }))
                    EXPECT_LE(report::displayWidth(line), static_cast<std::size_t>(width)) << width << " columns, " << count << ": " << line;
            }
        }
    }
    std::vector<std::string> wide = report::progressChart(sittings, report::TextStyle { true, false, 80 });
    // Seven is the smallest group that fits: 500 sittings by sevens give 72 bars, while by sixes
    // they would give 84, more than the 80 columns. The note is the chart's second line.
    EXPECT_EQ(wide[1], "(each bar the mean of 7 sittings)");
}

TEST(ReportExport, CsvAndJsonTexts)
{
    // A comma or a quote puts the field in quotes and an inner quote is doubled; a plain name
    // stays bare.
    EXPECT_EQ(report::csvField("Carla, Jr."), "\"Carla, Jr.\"");
    EXPECT_EQ(report::csvField("say \"hi\""), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(report::csvField("Ann"), "Ann");
    EXPECT_EQ(report::jsonString("a\"b\\c\x01"), "\"a\\\"b\\\\c\\u0001\"");
    // Reals as stored, not rounded to a few places.
    EXPECT_EQ(report::realText(10.4f), "10.4");
    // 20.0 makes this a double, which needs 17 digits here. The 10.4f above is a float: widened to
    // double it is about 10.3999996, so its text has to be found at float precision.
    EXPECT_EQ(report::realText(330 * 20.0 / 42), "157.14285714285714");
}

TEST(ReportOptions, CommandLines)
{
    using report::ColourChoice;
    using report::Format;
    struct Good {
        std::vector<std::string> args;
        std::optional<std::string> learner;
        Format format;
        ColourChoice colour;
        bool ascii;
    };
    // Options may stand before or after the learner, with the value after = or as the next
    // argument. After -- an argument is a learner even if it begins with dashes, as the last row
    // shows.
    const Good good[] = {
        { {}, std::nullopt, Format::text, ColourChoice::automatic, false },
        { { "1", "--format", "json" }, "1", Format::json, ColourChoice::automatic, false },
        { { "--format=csv", "ann" }, "ann", Format::csv, ColourChoice::automatic, false },
        { { "--color=never", "--ascii" }, std::nullopt, Format::text, ColourChoice::never, true },
        { { "--color", "always", "--", "--odd name" }, "--odd name", Format::text, ColourChoice::always, false },
    };
    for (const Good& g : good) {
        auto o = report::parseOptions(g.args);
        // ASSERT ends the test here on a parse error, before o is dereferenced below.
        ASSERT_TRUE(o) << o.error();
        EXPECT_EQ(o->learner, g.learner);
        EXPECT_EQ(o->format, g.format);
        EXPECT_EQ(o->colour, g.colour);
        EXPECT_EQ(o->ascii, g.ascii);
    }
    // The option takes /x as its value, so 2 is the one learner given and not a second.
    EXPECT_EQ(report::parseOptions({ "--home", "/x", "2" })->home, "/x");

    // The messages are compared whole, so a change of wording must be made here too. A value left
    // out and an empty value, as in --home=, are both refused, with different words.
    const std::pair<std::vector<std::string>, std::string> bad[] = {
        { { "--frobnicate" }, "unknown option --frobnicate" },
        { { "--format", "xml" }, "unknown format xml (text, csv or json)" },
        { { "--format" }, "--format needs a value" },
        { { "--color=sometimes" }, "unknown colour choice sometimes (auto, always or never)" },
        { { "1", "2" }, "more than one learner given: 1 and 2" },
        { { "--home=" }, "--home needs a directory" },
    };
    for (const auto& [args, message] : bad) {
        auto o = report::parseOptions(args);
        ASSERT_FALSE(o) << args[0];
        EXPECT_EQ(o.error(), message);
    }
}

TEST(ReportProgram, LearnersByNumberOrName)
{
    auto learners = reportfixture::classFixture();
    // Now learners 1 and 3 have names that differ in case alone, so the name ann is ambiguous
    // while the number 3 still finds ANN.
    learners[2].name = "ANN";
    // "Zoë Müller" as the tutor stored her name.
    learners.push_back(learners[1]);
    // The stored name lacks the two letters beyond ASCII. A name typed with them must lose them as
    // well before it is compared, whether typed in small letters or capitals.
    learners.back().name = "Zo Mller";
    FixtureDirectory fixture(learners);
    report::Environment env;
    env.learnerDir = fixture.dir;
    env.utf8Locale = true;
    env.todayYear = reporttest::testYear;
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string outStart;
        std::string err;
    };
    // A learner that cannot be settled on, or a bad option, gives exitUsage; a directory without a
    // roster gives exitDataFault. Zoë is refused because it reduces to Zo, and the beginning of a
    // stored name is no match.
    const Case cases[] = {
        { { "bob SMITH" }, report::exitOk, "QUILLDECK report: Bob Smith (learner 2)\n", "" },
        { { "1", "--format", "json" }, report::exitOk, "{\n  \"number\": 1,\n  \"learner_id\": 2,\n  \"name\": \"Ann\",", "" },
        { { "3" }, report::exitOk, "QUILLDECK report: ANN (learner 3)\n", "" },
        { { "ann" }, report::exitUsage, "", "report: the name ann is that of learners 1 and 3; give the number\n" },
        { { "Zoë Müller" }, report::exitOk, "QUILLDECK report: Zo Mller (learner 4)\n", "" },
        { { "ZOË MÜLLER" }, report::exitOk, "QUILLDECK report: Zo Mller (learner 4)\n", "" },
        { { "Zoë" }, report::exitUsage, "", "report: no learner Zoë on the roster (the tutor would store the name as Zo)\n" },
        { { "5" }, report::exitUsage, "", "report: no learner 5 on the roster\n" },
        { { "--home", fixture.dir + "/none" }, report::exitDataFault, "", "report: no roster file QDCOADIR.QDD in " + fixture.dir + "/none\n" },
        { { "--colour=off" }, report::exitUsage, "", "report: unknown colour choice off (auto, always or never) (see report --help)\n" },
    };
    for (const Case& c : cases) {
        report::Output o = report::runReport(c.args, env);
        EXPECT_EQ(o.status, c.status) << c.args[0];
        // For a report just the beginning is compared, enough to tell which learner and format
        // were chosen. The error text below is compared whole.
        EXPECT_EQ(o.out.substr(0, c.outStart.size()), c.outStart) << c.args[0];
        // An empty outStart would match whatever was printed, so refused runs need this check that
        // nothing went to the output.
        if (c.outStart.empty()) {
            EXPECT_EQ(o.out, "") << c.args[0];
        }
        EXPECT_EQ(o.err, c.err) << c.args[0];
    }
}

// A full roster: its 1st and 10th learners are reported, 0 and 11 refused.
TEST(ReportProgram, LearnerNumbersAtTheirEdges)
{
    FixtureDirectory fixture(reportfixture::largeFixture(10, 1));
    report::Environment env;
    env.learnerDir = fixture.dir;
    env.utf8Locale = true;
    env.todayYear = reporttest::testYear;
    const std::pair<const char*, int> rows[] = {
        { "1", report::exitOk },
        { "10", report::exitOk },
        { "0", report::exitUsage },
        { "11", report::exitUsage },
    };
    for (auto [number, status] : rows) {
        report::Output o = report::runReport({ number }, env);
        EXPECT_EQ(o.status, status) << number << ": " << o.err;
        if (status == report::exitOk) {
            // The closing bracket matters: without it, a report on learner 10 would also pass for
            // learner 1.
            EXPECT_NE(o.out.find("(learner " + std::string(number) + ")"), std::string::npos) << number;
        }
    }
    report::Output overview = report::runReport({}, env);
    EXPECT_EQ(overview.status, report::exitOk) << overview.err;
    // With no arguments the class overview is printed. The newline and the blank around 10 ask for
    // a row that begins with this number, so a 10 elsewhere in the table does not count.
    EXPECT_NE(overview.out.find("\n10 "), std::string::npos) << overview.out;
}

// The figures the report derives from the fixture class's files: per-key
// milliseconds and error shares, letters learned, sitting dates across the
// wrap of the one-digit year code, and files that cannot be read.
#include "report/figures.h"
#include "tests/unit/report_fixture_dir.h"

#include "common/learner_files/personal_record_format.h"

#include <gtest/gtest.h>

using report::KeyFigures;
using reporttest::FixtureDirectory;

namespace {

// Returns a reference into the vector passed in, so a result that is kept needs a vector that
// lives as long. A key that is not there throws, which fails the test instead of giving figures of
// another key.
const KeyFigures& keyOf(const std::vector<KeyFigures>& keys, char key)
{
    for (const KeyFigures& k : keys)
        if (k.key == key)
            return k;
    throw std::runtime_error("no such key");
}

// Keeps the order of the vector, so one string comparison checks both which keys were chosen and
// how they were ranked.
std::string keyNames(const std::vector<KeyFigures>& keys)
{
    std::string out;
    for (const KeyFigures& k : keys)
        out += k.key;
    return out;
}

} // namespace

TEST(ReportFigures, PerKeyMillisecondsAndErrorShares)
{
    FixtureDirectory fixture;
    report::Roster roster = fixture.read();
    std::vector<KeyFigures> keys = report::keyFigures(roster.learners[0]);

    struct Case {
        char key;
        double count, ms, wrongKeys;
        bool marked;
    };
    // The j key sums j and J; f sums both pace modes.
    const Case cases[] = {
        { 'j', 42, 330 * 20.0 / 42, 1, false },
        { 'f', 40, 280.5 * 20 / 40, 0, false },
        { 'a', 30, 280, 6, true },
        { 'k', 25, 400, 2, false },
        { 'd', 20, 350, 3, true },
        { 'l', 12, 270.5 * 20 / 12, 0, false },
        { ' ', 80, 160, 0, false },
    };
    for (const Case& c : cases) {
        const KeyFigures& k = keyOf(keys, c.key);
        EXPECT_EQ(k.count, c.count) << c.key;
        // Stops the test when there is no time, because the next check dereferences it.
        ASSERT_TRUE(k.msPerKey()) << c.key;
        EXPECT_DOUBLE_EQ(*k.msPerKey(), c.ms) << c.key;
        EXPECT_EQ(k.wrongKeys, c.wrongKeys) << c.key;
        EXPECT_DOUBLE_EQ(*k.errorShare(), c.wrongKeys / c.count) << c.key;
        EXPECT_EQ(k.errorProne(), c.marked) << c.key;
    }
    // Wrong keys where a key never counted a stroke: no time, the worst share.
    const KeyFigures& semicolon = keyOf(keys, ';');
    // A key without counted strokes cannot be timed, yet its wrong keys must not vanish from the
    // report; it therefore has no place among the slowest keys and the first one among the
    // error-prone.
    EXPECT_FALSE(semicolon.msPerKey());
    EXPECT_TRUE(semicolon.errorProne());
    EXPECT_FALSE(keyOf(keys, 'q').typed());

    // By time: l about 451 ms, k 400, d 350, a 280, then s. By share: the semicolon, then a 0.20,
    // d 0.15, k 0.08 and j 1/42.
    EXPECT_EQ(keyNames(report::slowestKeys(keys, 5)), "lkdas");
    EXPECT_EQ(keyNames(report::mostErrorProneKeys(keys, 5)), ";adkj");
}

TEST(ReportFigures, KeysFollowTheLearnersLayout)
{
    std::vector<KeyFigures> qwerty = report::layoutKeys("Q");
    std::vector<KeyFigures> dvorak = report::layoutKeys("D");
    // Collects the keys of one row in the order of the layout. Row 3 is the one with asdf on
    // QWERTY, and row 5 holds the space bar alone.
    auto rowText = [](const std::vector<KeyFigures>& keys, int row) {
        std::string out;
        for (const KeyFigures& k : keys)
            if (k.row == row)
                out += k.key;
        return out;
    };
    EXPECT_EQ(rowText(qwerty, 3), "asdfghjkl;'`");
    EXPECT_EQ(rowText(dvorak, 3), "aoeuidhtns-[");
    EXPECT_EQ(rowText(dvorak, 4), "`;qjkxbmwvz");
    EXPECT_EQ(rowText(qwerty, 5), " ");
    // A key is looked up by its unshifted character, but carries the shifted one too, so both
    // count towards the same figures.
    EXPECT_EQ(keyOf(qwerty, 'q').characters, "qQ");
    EXPECT_EQ(rowText(report::layoutKeys("C"), 3), "arstdhneio'`");
    EXPECT_EQ(rowText(report::layoutKeys("H"), 4), "\\xcdvzkh,./");
    EXPECT_EQ(rowText(report::layoutKeys("W"), 2), "qdrwbjfup;[]");
    EXPECT_EQ(keyOf(report::layoutKeys("W"), 'y').characters, "yY");
}

TEST(ReportFigures, WhatWasMeasured)
{
    // Beside the class: an Intermediate learner whose sittings had word
    // lines only, and a new Beginner (the two the class lacks).
    auto learners = reportfixture::classFixture();
    // The zeros in Dana's sitting are expected to come back as no accuracy at all, while those of
    // Fay below have to stay a measured 0 %.
    reportfixture::FixtureLearner words { "Dana", "Q", 2, "12-01-2026", "10:00:00", {}, {} };
    words.sittings = { reportfixture::FixtureSitting { "12-02-2026", 9, 4, 41, 38, 0, 0, 41, 38, 0, 0 } };
    learners.push_back(words);
    learners.push_back(reportfixture::FixtureLearner { "Eve", "D", 1, "12-01-2026", "10:00:00", {}, {} });
    // The lowest figures a typed line gives, 0 % at 1 WPM (every key of its
    // letter lines wrong), and the highest, 255 WPM and 100 %.
    reportfixture::FixtureLearner extremes { "Fay", "Q", 3, "12-01-2026", "10:00:00", {}, {} };
    extremes.sittings = { reportfixture::FixtureSitting { "12-02-2026", 9, 4, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1 },
        reportfixture::FixtureSitting { "12-03-2026", 9, 4, 255, 255, 100, 100, 255, 255, 100, 100, 80, 80 } };
    learners.push_back(extremes);
    FixtureDirectory fixture(learners);
    report::Roster roster = fixture.read();
    struct Case {
        std::optional<int> learned; // of 32
        std::optional<int> bestSpeed, bestAccuracy;
    };
    // The order is that of the roster: the three learners of the class, then the three added
    // above. An empty learned means that letters are not counted for this learner; 0 means they
    // are, with none learned yet.
    const Case cases[] = {
        { 6, 24, 97 },                        // Ann, Beginner
        { 10, 35, 99 },                       // Bob, Intermediate with letter lines
        { std::nullopt, std::nullopt, std::nullopt }, // Carla, Advanced, no sitting
        { std::nullopt, 41, std::nullopt },   // Dana, Intermediate, word lines only
        { 0, std::nullopt, std::nullopt },    // Eve, Beginner, no sitting
        { 0, 255, 100 },                      // Fay, Advanced, letter lines typed
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const report::Learner& l = roster.learners[i];
        auto letters = report::lettersLearned(l);
        // Reduces the result to its count while keeping "no result" apart from 0, so both can be
        // compared with the table.
        EXPECT_EQ(letters ? std::optional<int>(letters->learned) : std::nullopt, cases[i].learned) << l.entry.rosterName;
        EXPECT_TRUE(!letters || letters->total == 32);
        report::Records r = report::recordsOf(l);
        EXPECT_EQ(r.bestSpeed, cases[i].bestSpeed) << l.entry.rosterName;
        EXPECT_EQ(r.bestAccuracy, cases[i].bestAccuracy) << l.entry.rosterName;
    }
    const report::Sitting& dana = roster.learners[3].sittings[0];
    EXPECT_EQ(dana.averageSpeed, 38);
    EXPECT_EQ(dana.averageAccuracy, std::nullopt);
    EXPECT_EQ(dana.recordAverageAccuracy, std::nullopt);
    const report::Sitting& fay = roster.learners[5].sittings[0];
    // In the same sitting an accuracy of 0 is a result, but a speed of 0 is none.
    EXPECT_EQ(fay.bestAccuracy, 0);
    EXPECT_EQ(fay.averageAccuracy, 0);
    EXPECT_EQ(fay.bestSpeed, std::nullopt);
    // Sittings with all five letter orders blank: read, as desk reads them,
    // as the layout's blank orders, nothing learned yet.
    std::string bytes = fixture.bytesOf(fixture.files[1]);
    // Clears the first five bytes of the second record in Bob's file. His count drops from the 10
    // above to 0, while the file stays readable and keeps both sittings.
    std::fill_n(bytes.begin() + desk::recordLength, 5, '\0');
    fixture.write(fixture.files[1], bytes);
    // The directory is read again, because the roster read earlier does not follow changes to the
    // files.
    report::Learner bob = fixture.read().learners[1];
    EXPECT_EQ(bob.problem, "");
    EXPECT_EQ(report::lettersLearned(bob)->learned, 0);
    EXPECT_EQ(bob.sittings.size(), 2u);
}

TEST(ReportFigures, SittingDatesAcrossTheYearDigitsWrap)
{
    FixtureDirectory fixture;
    report::Roster roster = fixture.read();
    std::vector<std::string> dates;
    // A sitting without a date shows up as "none" and keeps its place, so the comparison reports
    // which one failed.
    for (const report::Sitting& s : roster.learners[0].sittings)
        dates.push_back(s.date ? report::isoDate(*s.date) : "none");
    // 2024 is year digit 9, 2025 digit 0.
    EXPECT_EQ(dates, (std::vector<std::string> { "2024-12-30", "2024-12-31", "2025-01-02", "2025-01-10" }));
    EXPECT_EQ(roster.learners[0].sittings[3].minutes, 10);
    EXPECT_EQ(roster.learners[0].sittings[0].minutes, 12);
}

TEST(ReportFigures, DatesOfCodes)
{
    struct Case {
        const char* recorded;
        int newestYear;
        const char* read;
    };
    // A code holds month * 1000 + day * 10 + year digit, and the digit repeats every ten years.
    // The latest year with that digit that is not after newestYear is taken: 02-29-2024 is 2299,
    // and with 2027 as the newest year digit 9 means 2024, since 2034 would be too late. The cases
    // from 1994 and 2029 lie just before a newest year with another digit.
    const Case cases[] = {
        { "12-19-1985", 1985, "1985-12-19" },
        { "12-31-1994", 1995, "1994-12-31" },
        { "01-01-1995", 1995, "1995-01-01" },
        { "12-31-2029", 2030, "2029-12-31" },
        { "02-29-2024", 2027, "2024-02-29" },
        { "07-04-2026", 2026, "2026-07-04" },
    };
    for (const Case& c : cases) {
        auto date = report::dateOfCode(desk::dateCodeOf(c.recorded), c.newestYear);
        ASSERT_TRUE(date) << c.recorded;
        EXPECT_EQ(report::isoDate(*date), c.read) << c.recorded;
    }
    // Codes that hold no date of the calendar.
    for (int code : { 0, -5, 13 * 1000 + 10, 2 * 1000 + 300 + 9, 2 * 1000 + 290 + 0, 4 * 1000 + 310 })
        EXPECT_FALSE(report::dateOfCode(static_cast<std::int16_t>(code), 2026)) << code;
    EXPECT_TRUE(report::dateOfCode(2 * 1000 + 290 + 9, 2026)); // 02-29-2024
}

TEST(ReportFigures, RosterDatesAsIso)
{
    EXPECT_EQ(report::isoDateTime("12-02-2024", "09:15:00"), "2024-12-02T09:15:00");
    // A two-digit year or a time without seconds gives an empty string, not a partial date.
    EXPECT_EQ(report::isoDateTime("12-02-24", "09:15:00"), "");
    EXPECT_EQ(report::isoDateTime("12-02-2024", "9:15"), "");
}

TEST(ReportFigures, UnreadablePersonalFilesNameTheLearnerAndTheFile)
{
    struct Case {
        const char* what;
        // Changes one personal file on disk before the roster is read; the name passed is always
        // that of the second learner.
        std::function<void(const FixtureDirectory&, const std::string&)> damage;
        const char* problem;
    };
    const Case cases[] = {
        { "missing", [](const FixtureDirectory& f, const std::string& name) { std::filesystem::remove(f.path(name)); }, "is missing" },
        { "short", [](const FixtureDirectory& f, const std::string& name) { f.write(name, f.bytesOf(name).substr(0, 1000)); },
            "is cut short" },
        { "more sittings than slots",
            [](const FixtureDirectory& f, const std::string& name) {
                std::string bytes = f.bytesOf(name);
                // The sitting count is a single byte, so one assignment is enough to claim 40
                // sittings; the rest of the file stays intact.
                bytes[desk::sessionCountOffset] = 40;
                f.write(name, bytes);
            },
            "is damaged" },
        // desk refuses it too: the 31st slot was never written.
        { "a sitting count forged to 31",
            [](const FixtureDirectory& f, const std::string& name) {
                std::string bytes = f.bytesOf(name);
                bytes[desk::sessionCountOffset] = 31;
                f.write(name, bytes);
            },
            "is damaged" },
        { "letter order past its record",
            [](const FixtureDirectory& f, const std::string& name) {
                std::string bytes = f.bytesOf(name);
                // The same byte that the blank-order test clears: the first one of the second
                // record, here given a value too large to point inside a record.
                bytes[desk::recordLength] = 90;
                f.write(name, bytes);
            },
            "is damaged" },
    };
    for (const Case& c : cases) {
        // A fresh directory for each case, so that one damage does not hide the next.
        FixtureDirectory fixture;
        c.damage(fixture, fixture.files[1]);
        report::Roster roster = fixture.read();
        // Learners are numbered from 1 in messages, so index 1 is learner 2.
        EXPECT_EQ(roster.learners[1].problem,
            "learner 2 (Bob Smith): personal file " + desk::shownFileName(fixture.files[1]) + " " + c.problem)
            << c.what;
        // Damage to one file must not cost the others their figures: the first learner still has
        // all four sittings.
        EXPECT_TRUE(roster.learners[0].problem.empty()) << c.what;
        EXPECT_EQ(roster.learners[0].sittings.size(), 4u) << c.what;
    }
}

TEST(ReportFigures, RosterLinesThatCannotBeReadAreSkippedAndNamed)
{
    FixtureDirectory fixture;
    std::string roster = fixture.bytesOf("qdcoadir.qdd");
    std::size_t second = roster.find("\r\n\"Bob");
    // The offset of 2 skips the line end before Bob, so the new line begins where his did and its
    // own CR LF keeps his intact. Its second field points outside the class directory, which makes
    // the line unusable.
    roster.insert(second + 2, "\"Zed\",\"../etc/passwd\",9,\"01-01-2025\",\"00:00:00\",\"Q\",1\r\n");
    fixture.write("qdcoadir.qdd", roster);
    auto read = report::readRoster(fixture.dir);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->learners.size(), 3u);
    EXPECT_EQ(read->learners[1].entry.rosterName, "Bob Smith");
    EXPECT_EQ(read->learners[1].number, 2);
    EXPECT_EQ(read->problems, (std::vector<std::string> { "line 3 of the roster file QDCOADIR.QDD is damaged; skipped" }));
}

TEST(ReportFigures, AMissingRosterIsNeverReadFromItsTemporaryCopy)
{
    FixtureDirectory fixture;
    // The copy is a complete, readable roster under the other name. A reader that fell back on it
    // would succeed, and the check below would fail.
    std::filesystem::rename(fixture.path("qdcoadir.qdd"), fixture.path("qdtempd.qdd"));
    auto read = report::readRoster(fixture.dir);
    ASSERT_FALSE(read);
    // The message shows the roster's name in capitals, although the file is stored in lower case.
    EXPECT_EQ(read.error(), "no roster file QDCOADIR.QDD in " + fixture.dir);
}

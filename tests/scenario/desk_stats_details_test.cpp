// The details screen "SESSION DETAILS": the page of sittings, paging by
// five with PgUp and PgDn, the hint, and a key typed while rows appear.
#include "desk/desk.h"
#include "tests/scenario/desk_stats_fixture.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

using namespace desktest;

namespace {

// Sitting n comes from numberedSitting, so its number can be told from its values. The totals,
// bests and letter lists stay at their defaults, and a count of 0 gives an empty history.
History sittings(int count)
{
    History h;
    for (int n = 1; n <= count; ++n)
        h.sittings.push_back(numberedSitting(n));
    return h;
}

// The details screen of a learner with `count` sittings.
void openDetails(Tutor& t, int count)
{
    writeLearners(t, { { "Ann Smith", 'Q', 2 } });
    // Must follow writeLearners: it overwrites the personal file made there, under the same
    // composed name, with one that holds the sittings.
    giveHistory(t, "Ann Smith", 1, 'Q', sittings(count));
    startAtTitle(t);
    // These keys lead to the statistics summary, and F10 goes on from there to the details.
    t.backend.type("2\r\r");
    t.backend.key(keys::f(10));
}

// The sitting number shown on each page row (0 for an empty row).
std::vector<int> numbersShown(const Tutor& t)
{
    std::vector<int> numbers;
    // A page has ten places in two blocks of five; row 15 between them stays blank.
    for (int row : { 10, 11, 12, 13, 14, 16, 17, 18, 19, 20 }) {
        std::string text = t.row(row);
        // The number stands right-aligned before its period, as in "          14."; stoi skips the
        // blank before a two-digit number.
        numbers.push_back(text.substr(9, 4) == "    " ? 0 : std::stoi(text.substr(9, 3)));
    }
    return numbers;
}

// The value numbersShown should return for a page holding sittings first to last.
std::vector<int> range(int first, int last)
{
    std::vector<int> out;
    for (int n = first; n <= last; ++n)
        out.push_back(n);
    // Pads a short page to ten places: range(1, 7) gives 1 to 7 and three zeros, as empty rows
    // read.
    out.resize(10, 0);
    return out;
}

// Keeps the leading blanks, so the comparisons also check where the hint stands.
std::string hint(const Tutor& t) { return withoutTrailingBlanks(t.row(22)); }

} // namespace

TEST(DeskStatsDetails, TheNewestTenSittings)
{
    Tutor t;
    openDetails(t, 23);
    t.run("desk");
    ASSERT_TRUE(t.scenarioEnded);
    EXPECT_SCREEN(t.screen(), "desk_stats/details");
}

TEST(DeskStatsDetails, PagingByFive)
{
    struct Step {
        RawKey key;
        int first, last;
        const char* hint;
    };
    // Going up, the first step is only three sittings, from 14-23 to 11-20; after that the page
    // moves by five. At either end it stops at a full page: PgDn on 11-20 gives 14-23, not 16-25,
    // and a further key changes nothing.
    const Step steps[] = {
        { keys::pgUp, 11, 20, "Press PgUp or PgDn for more." },
        { keys::pgUp, 6, 15, "Press PgUp or PgDn for more." },
        { keys::pgUp, 1, 10, "Press PgDn for more." },
        { keys::pgUp, 1, 10, "Press PgDn for more." },
        { keys::pgDn, 6, 15, "Press PgUp or PgDn for more." },
        { keys::pgDn, 11, 20, "Press PgUp or PgDn for more." },
        { keys::pgDn, 14, 23, "Press PgUp for more." },
        { keys::pgDn, 14, 23, "Press PgUp for more." },
    };
    std::vector<RawKey> script;
    // Here i is the number of keys pressed. Each pass replays the first i keys on a new Tutor,
    // because the screen is looked at only when the run has ended; i = 0 checks the page as it
    // opens.
    for (std::size_t i = 0; i <= std::size(steps); ++i) {
        Tutor t;
        openDetails(t, 23);
        for (std::size_t j = 0; j < i; ++j)
            t.backend.key(steps[j].key);
        t.run("desk");
        ASSERT_TRUE(t.scenarioEnded);
        int first = i == 0 ? 14 : steps[i - 1].first, last = i == 0 ? 23 : steps[i - 1].last;
        std::string expectedHint = i == 0 ? "Press PgUp for more." : steps[i - 1].hint;
        EXPECT_EQ(numbersShown(t), range(first, last)) << "after " << i << " keys";
        // The hint is centred on column 40: 20 characters get 30 blanks before them, 28 characters
        // get 26.
        EXPECT_EQ(hint(t), std::string(40 - expectedHint.size() / 2, ' ') + expectedHint) << "after " << i << " keys";
    }
}

TEST(DeskStatsDetails, SevenSittingsFillRowsTenToFourteenAndSixteenToSeventeen)
{
    Tutor t;
    openDetails(t, 7);
    t.run("desk");
    ASSERT_TRUE(t.scenarioEnded);
    EXPECT_EQ(numbersShown(t), range(1, 7));
    EXPECT_EQ(withoutTrailingBlanks(t.row(15)), "");
    // All seven sittings fit on one page, so there is nothing to page to.
    EXPECT_EQ(hint(t), "");
}

TEST(DeskStatsDetails, NoSittingsShowOnlyTheFirstNumber)
{
    Tutor t;
    openDetails(t, 0);
    // The first F1 opens help and the second leaves it, so the rows checked below have been drawn
    // again.
    t.backend.key(keys::f(1));
    t.backend.key(keys::f(1));
    t.run("desk");
    ASSERT_TRUE(t.scenarioEnded);
    EXPECT_EQ(withoutTrailingBlanks(t.row(10)), "             1.");
    for (int row = 11; row <= 24; ++row)
        EXPECT_EQ(withoutTrailingBlanks(t.row(row)), "") << "row " << row;
}

TEST(DeskStatsDetails, F7F10AndOtherKeysDoNothing)
{
    Tutor t;
    openDetails(t, 23);
    // The y would confirm a quit if F7 had asked for one. The golden screen is that of
    // TheNewestTenSittings, so any effect of these keys would show.
    for (RawKey key : { keys::f(7), charKey('y'), keys::f(10), keys::enter, keys::home, keys::end })
        t.backend.key(key);
    t.run("desk");
    ASSERT_TRUE(t.scenarioEnded);
    EXPECT_SCREEN(t.screen(), "desk_stats/details");
}

TEST(DeskStatsDetails, HelpRedrawsThePageOnDisplay)
{
    Tutor t;
    openDetails(t, 23);
    // Leaves the opening page first; otherwise a redraw that fell back to the newest sittings
    // would go unnoticed.
    t.backend.key(keys::pgUp);
    t.backend.key(keys::f(1));
    t.backend.key(keys::f(1));
    t.run("desk");
    ASSERT_TRUE(t.scenarioEnded);
    EXPECT_EQ(numbersShown(t), range(11, 20));
    EXPECT_EQ(withoutTrailingBlanks(t.row(3)), std::string(31, ' ') + "SESSION DETAILS");
    EXPECT_EQ(hint(t), std::string(26, ' ') + "Press PgUp or PgDn for more.");
    EXPECT_EQ(t.record.screenId, 8);
}

TEST(DeskStatsDetails, EscGoesToTheMainMenu)
{
    Tutor t;
    openDetails(t, 23);
    t.backend.key(keys::esc);
    t.run("desk");
    ASSERT_TRUE(t.scenarioEnded);
    EXPECT_EQ(t.record.screenId, 1);
    EXPECT_EQ(withoutTrailingBlanks(t.row(3)), std::string(27, ' ') + "  QUILLDECK MAIN MENU");
}

// A key typed while the rows are drawn is handled after the row it came
// on: F3 prints the rows drawn so far, then the drawing goes on.
TEST(DeskStatsDetails, F3WhileRowsAppearPrintsWhatIsDrawn)
{
    Tutor t;
    writeLearners(t, { { "Ann Smith", 'Q', 2 } });
    giveHistory(t, "Ann Smith", 1, 'Q', sittings(23));
    startAtTitle(t);
    // The loop is called directly, not through run("desk"), so the test itself must put the
    // learner into the record before the personal records are loaded.
    desk::Desk d(t.record, *t.platform);
    t.record.userName = "Ann Smith";
    t.record.userFile = learnerFileName("Ann Smith", 1);
    d.loadPersonalRecords(); // the 23 sittings and the date of the last
    t.backend.key(keys::f(3), 0); // already typed when the first row is drawn
    t.backend.key(keys::enter);   // answers the printer request
    // The delay lets the remaining rows and the hint appear before ESC ends the loop.
    t.backend.key(keys::esc, 5 * second);
    EXPECT_EQ(d.detailsLoop(), desk::LoopEnd::mainMenu);

    std::vector<std::string> lines = printedLines(t.printer.bytes);
    ASSERT_EQ(lines.size(), 24u);
    // Index 9 is screen row 10, the only row drawn when F3 was handled.
    EXPECT_EQ(lines[9].substr(0, 13), "          14.");
    for (int row : { 11, 12, 13, 14, 16, 17, 18, 19, 20 })
        EXPECT_EQ(lines[static_cast<std::size_t>(row - 1)], "") << "row " << row;
    // The screen, unlike the printout, holds the full page: drawing resumed after printing.
    EXPECT_EQ(numbersShown(t), range(14, 23));
    EXPECT_EQ(hint(t), std::string(30, ' ') + "Press PgUp for more.");
}

// A page that cannot be read is reported and shows no rows; the screen
// still answers its keys.
TEST(DeskStatsDetails, APageThatCannotBeReadShowsNoRows)
{
    Tutor t;
    writeLearners(t, { { "Ann Smith", 'Q', 2 } });
    startAtTitle(t);
    desk::Desk d(t.record, *t.platform);
    t.record.userName = "Ann Smith";
    t.record.userFile = learnerFileName("Ann Smith", 1);
    // Set by hand since no records are loaded here; it gives the loop a page to read although the
    // file is removed next.
    t.record.sessionCount = 23;
    std::filesystem::remove(t.home / learnerFileName("Ann Smith", 1));
    // No key is scripted, so the loop is left by ScenarioEnd when the script runs out; catching it
    // lets the test look at the screen.
    try {
        d.detailsLoop();
    } catch (const ScenarioEnd&) {
    }
    EXPECT_EQ(withoutTrailingBlanks(t.row(23)), std::string(26, ' ') + "Can't find your user file.");
    // Reaches to row 22, so it also checks that no paging hint is shown.
    for (int row = 10; row <= 22; ++row)
        EXPECT_EQ(withoutTrailingBlanks(t.row(row)), "") << "row " << row;
    t.backend.key(keys::esc);
    EXPECT_EQ(d.detailsLoop(), desk::LoopEnd::mainMenu);
}

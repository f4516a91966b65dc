// "4.  Delete User": choosing the learner, the warning screen and its keys,
// the deletion of the file and the roster entry, and what it leaves.
#include "desk/desk.h"
#include "tests/scenario/desk_stats_fixture.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

using namespace desktest;

namespace {

// A learner's place in this vector is the number its file name is built from: Ann 1, Bob 2, Cy 3.
// The tests type the same numbers at the list, so reordering the entries changes whom they delete.
const std::vector<Learner> threeLearners = { { "Ann", 'Q', 1 }, { "Bob", 'D', 2 }, { "Cy", 'Q', 3 } };

// The roster line writeLearners gives learner k.
std::string rosterLine(const Learner& l, int k)
{
    // The third field is one more than k, so Ann holds 2, Bob 3 and Cy 4. The expected rosters
    // below depend on that offset.
    return "\"" + l.name + "\",\"" + learnerFileName(l.name, k) + "\"," + std::to_string(k + 1) + ",\"12-01-2026\",\"09:00:00\",\""
        + std::string(1, l.layout) + "\"," + std::to_string(l.level) + "\r\n";
}

// Splits at CR LF and drops the terminators. Text after the last CR LF is left out, so "a\r\nb"
// gives only "a", while an empty line between two terminators is kept.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        out.push_back(text.substr(at, end - at));
    return out;
}

} // namespace

TEST(DeskDelete, DeletingTheFirstOfThreeMovesTheOthersUp)
{
    Tutor t;
    writeLearners(t, threeLearners);
    startAtTitle(t);
    // "4" opens the delete list and "1" chooses Ann. Nothing is deleted until F10 on the warning
    // screen confirms it.
    t.backend.type("4\r1\r");
    t.backend.key(keys::f(10));
    t.run("desk");
    ASSERT_TRUE(t.scenarioEnded);

    // The header's count falls from 3 to 2 but its second field stays 4, the number Cy holds. Bob
    // and Cy move up one place in the list, yet their lines keep their old numbers and file names
    // byte for byte.
    EXPECT_EQ(fileBytes(t.home / "qdcoadir.qdd"),
        "2,4,\"12-01-2026\",\"09:00:00\"\r\n" + rosterLine(threeLearners[1], 2) + rosterLine(threeLearners[2], 3));
    EXPECT_FALSE(std::filesystem::exists(t.home / learnerFileName("Ann", 1)));
    EXPECT_TRUE(std::filesystem::exists(t.home / learnerFileName("Bob", 2)));
    EXPECT_TRUE(std::filesystem::exists(t.home / learnerFileName("Cy", 3)));
    // Back on the Delete User list, read again from the disk.
    EXPECT_EQ(t.record.screenId, 5);
    EXPECT_EQ(t.record.currentUser, 0);
    EXPECT_EQ(t.row(7).substr(12, 10), " 1.   Bob ");
    EXPECT_EQ(t.row(8).substr(12, 10), " 2.   Cy  ");
    EXPECT_EQ(withoutTrailingBlanks(t.row(9)), "");
}

TEST(DeskDelete, TheNextLearnerAddedGetsANewNumber)
{
    Tutor t;
    writeLearners(t, threeLearners);
    startAtTitle(t);
    t.backend.type("4\r1\r");
    t.backend.key(keys::f(10));
    // After the deletion the list is still up, so ESC is needed to reach the main menu, where "3"
    // starts adding Dee. The answers after it give her name, layout and level.
    t.backend.key(keys::esc);
    t.backend.type("3\rDee\rQ\rB\r");
    t.run("desk");
    ASSERT_TRUE(t.scenarioEnded);
    std::vector<std::string> roster = lines(fileBytes(t.home / "qdcoadir.qdd"));
    ASSERT_EQ(roster.size(), 4u);
    // The count is back at 3 and the second field has gone from 4 to 5. Reusing Ann's number, or
    // numbering by the count, would leave it at 4.
    EXPECT_EQ(roster[0].substr(0, 4), "3,5,");
    // Ann had number 2; Dee gets the number after the last one given out.
    EXPECT_EQ(roster[3].substr(0, 6), "\"Dee\",");
    EXPECT_NE(roster[3].find("\",5,\""), std::string::npos) << roster[3];
}

TEST(DeskDelete, TheWarningScreen)
{
    Tutor t;
    writeLearners(t, threeLearners);
    startAtTitle(t);
    // No key follows the choice of Bob, so the run ends with the warning still on the screen for
    // the comparison.
    t.backend.type("4\r2\r");
    t.run("desk");
    ASSERT_TRUE(t.scenarioEnded);
    EXPECT_SCREEN(t.screen(), "desk_stats/delete_warning");
}

// Each case types its keys on Bob's warning and checks three things together: the screen reached,
// his file and the roster. Screen 6 is the warning, 1 the main menu and 5 the delete list.
TEST(DeskDelete, OnTheWarningScreenOnlyEscAndF10Act)
{
    struct Case {
        const char* what;
        std::vector<RawKey> keys;
        std::int16_t screenAfter;
        bool deleted;
    };
    // 'y' and Enter are here because they confirm a quit elsewhere in desk; on this screen they
    // must not confirm a deletion.
    const std::vector<RawKey> ignored = { charKey('y'), keys::enter, keys::tab, keys::f(1), keys::f(2), keys::f(3), keys::f(7),
        keys::altF(9), keys::pgDn, keys::home };
    // The ignored keys come first in these two lists as well, which shows that ESC and F10 still
    // work after them.
    std::vector<RawKey> thenEsc = ignored, thenF10 = ignored;
    thenEsc.push_back(keys::esc);
    thenF10.push_back(keys::f(10));
    const Case cases[] = {
        { "other keys", ignored, 6, false },
        { "ESC", thenEsc, 1, false },
        { "F10", thenF10, 5, true },
    };
    for (const Case& c : cases) {
        Tutor t;
        writeLearners(t, threeLearners);
        // Read before the tutor starts, so a rewrite of the roster at any point of the run shows
        // up as a difference, even when nobody was deleted.
        std::string rosterBefore = fileBytes(t.home / "qdcoadir.qdd");
        startAtTitle(t);
        t.backend.type("4\r2\r");
        for (RawKey key : c.keys)
            t.backend.key(key);
        t.run("desk");
        ASSERT_TRUE(t.scenarioEnded) << c.what;
        EXPECT_EQ(t.record.screenId, c.screenAfter) << c.what;
        EXPECT_EQ(std::filesystem::exists(t.home / learnerFileName("Bob", 2)), !c.deleted) << c.what;
        // Both sides are bools: the roster bytes must be unchanged when nothing was deleted and
        // must differ when Bob was.
        EXPECT_EQ(fileBytes(t.home / "qdcoadir.qdd") == rosterBefore, !c.deleted) << c.what;
    }
}

TEST(DeskDelete, ChoosingTheTenthOfTenHighlightsRowSixteen)
{
    std::vector<Learner> ten;
    for (int k = 1; k <= 10; ++k)
        ten.push_back({ "Learner " + std::to_string(k), 'Q', 1 });
    Tutor t;
    writeLearners(t, ten);
    startAtTitle(t);
    // The highlighted list is gone once the warning replaces it, so the final screen cannot show
    // it. The recorder keeps the screens shown on the way.
    RecordingBackend recorder(t.backend);
    recordScreens(t, recorder);
    t.backend.type("4\r10\r");
    t.run("desk");
    ASSERT_TRUE(t.scenarioEnded);

    // The last Delete User screen shown stood during the pause before the
    // warning.
    auto list = std::find_if(recorder.shown.rbegin(), recorder.shown.rend(),
        [](const ScreenBuffer& s) { return rowUtf8(s, 3).find("DELETE USER") != std::string::npos; });
    ASSERT_NE(list, recorder.shown.rend());
    // Learner k stands on row 6 + k, so number 10 is on row 16. Its bar leaves 12 cells plain on
    // the left and one on the right: 12 + 67 + 1 = 80 columns. Rows 7 to 15 must have no bar at
    // all.
    for (int row = 7; row <= 16; ++row) {
        std::string expected = row == 16 ? std::string(12, '.') + std::string(67, 'B') + "." : std::string(80, '.');
        EXPECT_EQ(rowAttributes(*list, row), expected) << "row " << row;
    }
    EXPECT_EQ(rowUtf8(*list, 16).substr(12, 20), "10.   Learner 10    ");
    EXPECT_EQ(t.record.screenId, 6);
}

TEST(DeskDelete, AfterADeletionTheBeginLessonPromptIsNotPreset)
{
    struct Case {
        RawKey atWarning;
        const char* preset;
    };
    // ESC leaves Bob as the current learner, so the lesson prompt offers "2". After F10 there is
    // no current learner and the field is blank.
    for (const Case& c : { Case { keys::esc, "2" }, Case { keys::f(10), " " } }) {
        Tutor t;
        writeLearners(t, threeLearners);
        startAtTitle(t);
        t.backend.type("4\r2\r");
        t.backend.key(c.atWarning);
        // ESC on the warning leads straight to the main menu, but F10 leads back to the delete
        // list. That path needs one more ESC before "1" can open the lesson roster.
        if (c.atWarning == keys::f(10))
            t.backend.key(keys::esc);
        t.backend.type("1\r");
        t.run("desk");
        ASSERT_TRUE(t.scenarioEnded);
        EXPECT_EQ(t.record.screenId, 2);
        // The prompt takes 21 columns from column 28 and the 22nd is the first cell of the answer
        // field.
        EXPECT_EQ(t.row(18).substr(28, 22), std::string(" Select User Number: ") + c.preset);
    }
}

TEST(DeskDelete, WithNoLearnersEveryAnswerIsRefused)
{
    Tutor t;
    writeLearners(t, {});
    startAtTitle(t);
    // Even 1, the lowest number a list could hold, is refused on an empty roster, and the delete
    // list stays up.
    t.backend.type("4\r1\r");
    t.run("desk");
    ASSERT_TRUE(t.scenarioEnded);
    EXPECT_EQ(withoutTrailingBlanks(t.row(21)), "        There are no users to delete.  Press ESC to return to Main Menu.");
    EXPECT_EQ(t.record.screenId, 5);
}

// Deleting touches one file: the learner's own, in the learner directory.
// Files of that name in other places stay.
TEST(DeskDelete, OnlyTheFileInTheLearnerDirectoryIsRemoved)
{
    Tutor t;
    std::filesystem::path installed = t.home.string() + "-installed", driveC = t.home.string() + "-c";
    std::filesystem::create_directories(installed);
    std::filesystem::create_directories(driveC);
    // The test works on a copy of the data directory, so the file planted in it below never
    // reaches the shared data.
    std::filesystem::copy(t.dataDir, installed, std::filesystem::copy_options::recursive);
    t.dataDir = installed;
    t.drive[2] = driveC;
    // The new directories are set before the remount, and the remount comes before the tutor
    // starts, so the whole run sees them.
    t.remountDrives();
    writeLearners(t, threeLearners);
    std::string annFile = learnerFileName("Ann", 1);
    // Both decoys bear the name of Ann's file but have contents of their own, so the checks below
    // notice an overwrite as well as a removal.
    writeFile(installed / annFile, "delivered");
    writeFile(driveC / annFile, "another drive");

    startAtTitle(t);
    t.backend.type("4\r1\r");
    t.backend.key(keys::f(10));
    t.run("desk");
    ASSERT_TRUE(t.scenarioEnded);
    EXPECT_FALSE(std::filesystem::exists(t.home / annFile));
    EXPECT_EQ(fileBytes(installed / annFile), "delivered");
    EXPECT_EQ(fileBytes(driveC / annFile), "another drive");

    // With an error code the removals report failure without throwing, so a cleanup problem does
    // not fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(installed, ignored);
    std::filesystem::remove_all(driveC, ignored);
}

// Whatever a roster entry names, only a learner file of desk's own form
// that no other entry names goes with it; the entry goes in every case.
TEST(DeskDelete, ARosterEntryCannotNameAnotherFile)
{
    Tutor t;
    writeLearners(t, threeLearners);
    startAtTitle(t);
    std::string annFile = learnerFileName("Ann", 1), bobFile = learnerFileName("Bob", 2);
    std::string annShouted = annFile;
    std::transform(annShouted.begin(), annShouted.end(), annShouted.begin(), ::toupper);
    writeFile(t.home / "notes.txt", "not a learner's");

    // This Desk is driven by direct calls instead of keys, so the test can put entries into its
    // roster that the screens would not produce.
    desk::Desk d(t.record, *t.platform);
    d.loadRoster();
    ASSERT_EQ(d.roster().count(), 3);
    desk::RosterEntry ann = d.roster().entry(1), bob = d.roster().entry(2), cy = d.roster().entry(3);
    bob.rosterFile = "notes.txt";
    cy.rosterFile = annShouted; // Ann's file, in other letter case
    // Only the roster in memory is replaced. The file on disk still holds the three original
    // entries, which matters for the delete below.
    d.roster() = desk::Roster({ 0, d.roster().nextUserId(), d.roster().date(), d.roster().time() }, { ann, bob, cy });

    // Entry 2 names a file that is not of the learner form. Entries 1 and 3 name the same file
    // once letter case is ignored, so neither may take it away from the other.
    EXPECT_FALSE(d.roster().fileRemovable(2));
    EXPECT_FALSE(d.roster().fileRemovable(1)) << "still named by the other entry";
    EXPECT_FALSE(d.roster().fileRemovable(3));

    // A delete reads the roster again under the lock, so it goes by what
    // the file holds: Ann's entry and her file go, the others stay.
    d.deleteLearner(1);
    EXPECT_FALSE(std::filesystem::exists(t.home / annFile));
    EXPECT_TRUE(std::filesystem::exists(t.home / bobFile));
    EXPECT_TRUE(std::filesystem::exists(t.home / "notes.txt"));
    d.loadRoster();
    // Bob and Cy remain, as the file had them. The altered entries in memory were not written
    // back.
    EXPECT_EQ(d.roster().count(), 2);
}

// The roster file: its lines, the round trip through QDTEMPD.QDD, what
// reading makes of damaged, overlong and half-rewritten rosters, and the
// directory lock a rewrite reads it again under.
#include "common/os/file_locks.h"
#include "common/record/layout_table.h"
#include "common/screen/screen_buffer.h"
#include "tests/unit/desk_fixture.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

using desktest::DeskFixture;

// The learner count here stays 0 even where a test puts entries under this header. Those entries
// are still expected to load, so the count field must not limit how many lines are read.
const std::string header = "0,1,\"12-20-2026\",\"09:00:00\"\r\n";

// Builds one roster line with a fixed date and time. The text goes between the quotation marks
// unchanged, so a caller can also build names and letters the parser has to refuse. Saved files
// are compared with this output byte for byte, so the field order, the quoting and the CR LF end
// must match what a save writes.
std::string line(const std::string& name, const std::string& file, int id, const std::string& keyboard = "Q", int level = 1)
{
    return "\"" + name + "\",\"" + file + "\"," + std::to_string(id) + ",\"12-20-2026\",\"10:00:00\",\"" + keyboard + "\","
        + std::to_string(level) + "\r\n";
}

// Reads the row through record.messageRow, so the checks follow the place where desk puts its
// messages.
std::string messageRow(const DeskFixture& f) { return rowText(f.platform.console.buffer(), f.record.messageRow); }

} // namespace

TEST(DeskRosterFormat, NamesAndFileNamesOfOurOwnForm)
{
    EXPECT_TRUE(desk::isStorableName("Ann"));
    EXPECT_TRUE(desk::isStorableName("O'Brien, Pat"));
    EXPECT_TRUE(desk::isStorableName("Twenty characters ok"));
    // This name is 21 characters long and the one accepted above is exactly 20, so the pair pins
    // the length limit from both sides.
    EXPECT_FALSE(desk::isStorableName("Twenty-one characters"));
    EXPECT_FALSE(desk::isStorableName(""));
    // A quotation mark inside a name would end its quoted field early and shift everything after
    // it on the roster line.
    EXPECT_FALSE(desk::isStorableName("Jo\"e"));
    EXPECT_FALSE(desk::isStorableName(" Ann"));
    EXPECT_FALSE(desk::isStorableName("A\tb"));

    // The accepted form is "qd" in either case, four digits, two more characters and ".qdc". The
    // refused names each break one part of it: a character short, a slash among the digits, a path
    // upwards, the roster's own name, and a blank in the last two places.
    EXPECT_TRUE(desk::isLearnerFileName("qd1205An.qdc"));
    EXPECT_TRUE(desk::isLearnerFileName("QD1205AN.QDC"));
    EXPECT_TRUE(desk::isLearnerFileName("qd0742#$.qdc"));
    EXPECT_FALSE(desk::isLearnerFileName("qd1205A.qdc"));
    EXPECT_FALSE(desk::isLearnerFileName("qd12/5An.qdc"));
    EXPECT_FALSE(desk::isLearnerFileName("../12An.qdc"));
    EXPECT_FALSE(desk::isLearnerFileName("qdcoadir.qdd"));
    EXPECT_FALSE(desk::isLearnerFileName("qd1205 n.qdc"));
}

TEST(DeskRosterFormat, LearnerNumbersStayWithinSixteenBits)
{
    // The top of the range is 32766, one below the largest signed 16-bit value, so 32767 is
    // refused although it would fit. 70000 would not fit in 16 bits at all and must be refused,
    // not wrapped to a smaller number.
    const std::pair<int, bool> ids[] = { { 0, true }, { 5, true }, { 32766, true }, { 32767, false }, { -1, false }, { 70000, false } };
    for (auto [id, good] : ids) {
        std::string text = line("Ann", "qd1205An.qdc", id);
        text.resize(text.size() - 2); // without its line end
        EXPECT_EQ(desk::parseRosterEntry(text).has_value(), good) << id;
    }
}

// Each field of a roster line at its edges (accepted) and one beyond.
TEST(DeskRosterFormat, EveryFieldAtItsEdgesAndOneBeyond)
{
    struct Row {
        const char* what;
        std::string text;
        bool accepted;
    };
    std::vector<Row> rows = {
        { "Beginner", line("Ann", "qd1205An.qdc", 5, "Q", 1), true },
        { "Advanced", line("Ann", "qd1205An.qdc", 5, "Q", 3), true },
        { "level 0", line("Ann", "qd1205An.qdc", 5, "Q", 0), false },
        { "level 4", line("Ann", "qd1205An.qdc", 5, "Q", 4), false },
        { "keyboard X", line("Ann", "qd1205An.qdc", 5, "X", 1), false },
        { "no keyboard", line("Ann", "qd1205An.qdc", 5, "", 1), false },
        { "keyboard q", line("Ann", "qd1205An.qdc", 5, "q", 1), false },
        { "a name of 1", line("A", "qd1205A0.qdc", 5), true },
        { "a name of 20", line("Twenty characters ok", "qd1205Tw.qdc", 5), true },
        { "a name of 21", line("Twenty-one characters", "qd1205Tw.qdc", 5), false },
        { "no name", line("", "qd1205A0.qdc", 5), false },
    };
    // Takes the letters from the layout table itself, so a layout added there is tested here
    // without a new row, and the test fails if the parser does not accept its letter.
    for (const LayoutDefinition& layout : layoutTable)
        rows.push_back({ "a layout of the table", line("Ann", "qd1205An.qdc", 5, std::string(1, layout.letter), 2), true });
    // The parser takes a line without its CR LF, so the last two characters that line() appended
    // are cut off first. The loop variable is a reference because the row's text is changed in
    // place.
    for (Row& row : rows) {
        row.text.resize(row.text.size() - 2); // without its line end
        EXPECT_EQ(desk::parseRosterEntry(row.text).has_value(), row.accepted) << row.what;
    }
    // The header's next learner number: 0 to 32766.
    const std::pair<const char*, bool> headers[] = {
        { "0,0,\"12-20-2026\",\"09:00:00\"", true },
        { "10,32766,\"12-20-2026\",\"09:00:00\"", true },
        { "10,32767,\"12-20-2026\",\"09:00:00\"", false },
        { "0,-1,\"12-20-2026\",\"09:00:00\"", false },
    };
    for (auto [text, accepted] : headers)
        EXPECT_EQ(desk::parseRosterHeader(text).has_value(), accepted) << text;
}

// The value of a number decides, not how many digits it has: sixteen digits with leading zeros
// still read as 32766, while the six digits of 032767 are one too high.
TEST(DeskRosterFormat, NumbersWithLeadingZerosAndNamesWithBlanks)
{
    struct Case {
        const char* name;
        const char* id;
        std::optional<int> read; // the learner number, or none for a damaged line
    };
    const Case cases[] = {
        { "Ann", "000005", 5 },
        { "Ann", "0000000000032766", 32766 },
        { "Ann", "+05", 5 },
        { "Ann", "0", 0 },
        { "Ann", "000000", 0 },
        { "Ann", "-000001", std::nullopt },
        { "Ann", "032767", std::nullopt },
        { "Ann", "100000", std::nullopt },
        { "Ann ", "5", std::nullopt }, // a trailing blank inside the quotes
        { " Ann", "5", std::nullopt },
        { "Ann Lee", "5", 5 },
    };
    for (const Case& k : cases) {
        // The line is put together by hand because line() takes the number as an int and would
        // lose the leading zeros and the plus sign under test.
        std::string text = "\"";
        text.append(k.name).append("\",\"qd1205An.qdc\",").append(k.id).append(",\"12-20-2026\",\"10:00:00\",\"Q\",1");
        auto entry = desk::parseRosterEntry(text);
        // This has to be an ASSERT: once both sides agree on whether there is a value, a parsed
        // entry guarantees that k.read may be dereferenced below.
        ASSERT_EQ(entry.has_value(), k.read.has_value()) << text;
        if (entry) {
            EXPECT_EQ(entry->rosterId, *k.read) << text;
        }
    }
    // Both header numbers follow the same rule: 0003 reads as 3 and 000032766 as 32766. This local
    // variable hides the header string at the top of the file.
    auto header = desk::parseRosterHeader("0003,000032766,\"12-20-2026\",\"09:00:00\"");
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->userCount, 3);
    EXPECT_EQ(header->nextUserId, 32766);
    EXPECT_FALSE(desk::parseRosterHeader("0,32767,\"12-20-2026\",\"09:00:00\"").has_value());
    EXPECT_FALSE(desk::isStorableName("Ann "));
}

TEST(DeskRosterFile, RoundTripThroughTheTemporaryFile)
{
    DeskFixture f;
    desk::Desk& d = f.desk;
    const std::vector<desk::RosterEntry> written = {
        { "O'Brien, Pat", "qd1203OB.qdc", 4, "12-01-2026", "08:15:00", "Q", 1 },
        { "Twenty characters ok", "qd1207Tw.qdc", 8, "12-02-2026", "08:16:00", "D", 3 },
        { "Ann", "qd1208An.qdc", 9, "12-03-2026", "08:17:00", "Q", 2 },
    };
    // The count is given as 0 although three entries follow. The file below must start with 3,
    // which shows that a save counts the entries and does not copy the header's figure. The
    // learner numbers 4, 8 and 9 have gaps that must survive, since entries are not renumbered.
    d.roster() = desk::Roster({ 0, 9, "12-20-2026", "09:00:00" }, written);
    d.saveRoster();
    ASSERT_EQ(f.record.abortFlag, 0);
    EXPECT_EQ(f.bytesOf("qdcoadir.qdd"),
        "3,9,\"12-20-2026\",\"09:00:00\"\r\n"
        "\"O'Brien, Pat\",\"qd1203OB.qdc\",4,\"12-01-2026\",\"08:15:00\",\"Q\",1\r\n"
        "\"Twenty characters ok\",\"qd1207Tw.qdc\",8,\"12-02-2026\",\"08:16:00\",\"D\",3\r\n"
        "\"Ann\",\"qd1208An.qdc\",9,\"12-03-2026\",\"08:17:00\",\"Q\",2\r\n");
    // The rewrite goes through this file, and a finished save leaves nothing under its name.
    EXPECT_FALSE(f.exists("qdtempd.qdd"));

    // Emptying the roster in memory first makes sure that what is compared below came from the
    // file.
    d.roster() = desk::Roster();
    d.loadRoster();
    EXPECT_EQ(f.record.abortFlag, 0);
    EXPECT_EQ(d.roster().loaded(), true);
    EXPECT_EQ(d.roster().count(), 3);
    EXPECT_EQ(d.roster().nextUserId(), 9);
    EXPECT_EQ(d.learnerNumber(), 9);
    EXPECT_EQ(d.roster().date(), "12-20-2026");
    // Roster entries are numbered from 1 and the vector from 0, hence the k - 1.
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(d.roster().entry(k), written[static_cast<std::size_t>(k - 1)]) << k;
    EXPECT_EQ(f.record.dataDrive, "");
}

TEST(DeskRosterFile, WhatReadingKeepsOfARoster)
{
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::string> names; // the learners kept, in order
        const char* shown;              // on the message row, "" for nothing
    };
    const std::string ann = line("Ann", "qd1201An.qdc", 2), bob = line("Bob", "qd1202Bo.qdc", 3), cy = line("Cy", "qd1203Cy.qdc", 4);
    std::string eleven = "11,12,\"12-20-2026\",\"09:00:00\"\r\n";
    std::vector<std::string> ten;
    // Entry k gets learner number k + 1, so the eleventh has 12, the number in the header. Taking
    // k % 10 keeps the file name at its fixed length: k = 10 gives qd1210L0.qdc and k = 11 gives
    // qd1211L1.qdc.
    for (int k = 1; k <= 11; ++k) {
        std::string name = "L";
        name += std::to_string(k);
        char file[16];
        std::snprintf(file, sizeof file, "qd12%02dL%d.qdc", k, k % 10);
        eleven += line(name, file, k + 1);
        if (k <= 10)
            ten.push_back(name);
    }
    // A line with too few fields is reported as error 62 and one with an unacceptable field as 13,
    // at 1220 for entries and 1210 for the header. Only the faulty line is dropped, and lines
    // after it are still read. Of two entries naming one file the first stays, and the names match
    // whatever their case. Blank lines are passed over without a message.
    const Case cases[] = {
        { "a header that says 5 over 3 lines", "5,4,\"12-20-2026\",\"09:00:00\"\r\n" + ann + bob + cy, { "Ann", "Bob", "Cy" }, "" },
        { "a line cut short", header + ann + "\"Bob\",\"qd1202Bo.qdc\",3\r\n" + cy, { "Ann", "Cy" }, "BASIC Error Message 62 @ 1220 " },
        { "a file name of another form", header + ann + line("Bob", "../../etc.qdc", 3) + cy, { "Ann", "Cy" },
            "BASIC Error Message 13 @ 1220 " },
        { "a stray quotation mark", header + ann + "\"Bo\"b\",\"qd1202Bo.qdc\",3,\"d\",\"t\",\"Q\",1\r\n", { "Ann" },
            "BASIC Error Message 13 @ 1220 " },
        { "an unknown keyboard or level", header + line("Bob", "qd1202Bo.qdc", 3, "X") + line("Cy", "qd1203Cy.qdc", 4, "Q", 4) + ann,
            { "Ann" }, "BASIC Error Message 13 @ 1220 " },
        { "a lower-case or a second keyboard letter", header + line("Bob", "qd1202Bo.qdc", 3, "c") + line("Cy", "qd1203Cy.qdc", 4, "QD") + ann,
            { "Ann" }, "BASIC Error Message 13 @ 1220 " },
        { "every layout's letter", header + line("Bob", "qd1202Bo.qdc", 3, "D") + line("Cy", "qd1203Cy.qdc", 4, "C") + line("Di", "qd1204Di.qdc", 5, "H")
            + line("Ed", "qd1205Ed.qdc", 6, "W", 3) + ann, { "Bob", "Cy", "Di", "Ed", "Ann" }, "" },
        { "two entries naming one file", header + ann + line("Bob", "QD1201AN.QDC", 3), { "Ann" }, "BASIC Error Message 13 @ 1220 " },
        { "blank lines", header + "\r\n" + ann + "  \r\n" + bob, { "Ann", "Bob" }, "" },
        { "more than 10 entries", eleven, ten, "Only the first 10 are used." },
        { "a damaged header", "x,y\r\n" + ann + bob, { "Ann", "Bob" }, "BASIC Error Message 62 @ 1210 " },
    };
    for (const Case& c : cases) {
        DeskFixture f;
        f.write("qdcoadir.qdd", c.file);
        f.desk.loadRoster();
        // Damage in the roster is reported but does not abort: the roster counts as loaded with
        // whatever could be kept.
        EXPECT_EQ(f.record.abortFlag, 0) << c.what;
        EXPECT_EQ(f.desk.roster().loaded(), true) << c.what;
        std::vector<std::string> names;
        for (int k = 1; k <= f.desk.roster().count(); ++k)
            names.push_back(f.desk.roster().entry(k).rosterName);
        EXPECT_EQ(names, c.names) << c.what;
        // When no message is expected the whole row must be blank, so an unexpected message of any
        // wording fails the case too.
        if (*c.shown)
            EXPECT_NE(messageRow(f).find(c.shown), std::string::npos) << c.what << ": " << messageRow(f);
        else
            EXPECT_EQ(messageRow(f).find_first_not_of(' '), std::string::npos) << c.what << ": " << messageRow(f);
    }
}

TEST(DeskRosterFile, ANewRosterIsFoundOnTheCurrentDriveWhereItWasMade)
{
    DeskFixture f;
    // The roster was last found on C:, which no longer holds it.
    f.record.dataDrive = "c:";
    // The answer is queued before the call because loadRoster asks its question and reads the keys
    // before it returns.
    f.backend.type("Y\r");
    f.desk.loadRoster();
    EXPECT_EQ(f.record.abortFlag, 0);
    EXPECT_EQ(f.desk.roster().loaded(), true);
    EXPECT_EQ(f.desk.roster().count(), 0);
    EXPECT_EQ(f.record.dataDrive, "");
    EXPECT_TRUE(f.exists("qdcoadir.qdd"));
}

// A lesson found its word list on C: (dataDrive "c:"); the roster is found
// again on the current drive it came from, without a question.
TEST(DeskRosterFile, TheSearchComesBackToTheRostersDrive)
{
    DeskFixture f;
    f.write("qdcoadir.qdd", "0,1,\"12-01-2026\",\"09:00:00\"\r\n");
    f.desk.loadRoster();
    ASSERT_EQ(f.record.abortFlag, 0);
    EXPECT_EQ(f.record.rosterDrive, "");
    f.record.dataDrive = "c:";
    f.desk.roster().forget();
    f.desk.loadRoster();
    EXPECT_EQ(f.record.abortFlag, 0);
    EXPECT_EQ(f.desk.roster().loaded(), true);
    EXPECT_EQ(f.record.dataDrive, "");
    EXPECT_EQ(f.record.driveTry, 2);
    EXPECT_EQ(f.backend.pendingKeys(), 0u);
}

// The header cannot be read, so the number comes from the entries: 2 and 7 give 7. nextUserId
// holds the last number given out, not a free one. In the reread test below, a header with 3 leads
// to number 4 for the added learner, so the next one here would get 8.
TEST(DeskRosterFile, ARebuiltHeaderGivesOutNumbersAfterTheHighestEntry)
{
    DeskFixture f;
    f.write("qdcoadir.qdd", "garbage\r\n" + line("Ann", "qd1201An.qdc", 2) + line("Bob", "qd1206Bo.qdc", 7));
    f.desk.loadRoster();
    EXPECT_EQ(f.desk.roster().nextUserId(), 7);
    EXPECT_EQ(f.desk.learnerNumber(), 7);
}

// QDTEMPD.QDD is a rewrite a kill cut short before its rename (during an
// add, a delete or a promotion): the roster it was to replace still stands.
TEST(DeskRosterFile, AStaleTemporaryRosterGoesOnceTheRosterReadsAndNeverStandsInForIt)
{
    const std::string roster = "1,2,\"12-20-2026\",\"09:00:00\"\r\n" + line("Ann", "qd1201An.qdc", 2);
    // The leftover lists no learners while the real roster lists one, so the count after loading
    // tells which of the two was read.
    const std::string stale = "0,2,\"12-20-2026\",\"09:00:00\"\r\n";
    {
        DeskFixture f;
        f.write("qdcoadir.qdd", roster);
        f.write("qdtempd.qdd", stale);
        f.desk.loadRoster();
        EXPECT_EQ(f.record.abortFlag, 0);
        EXPECT_EQ(f.desk.roster().count(), 1);
        EXPECT_FALSE(f.exists("qdtempd.qdd"));
        EXPECT_EQ(f.bytesOf("qdcoadir.qdd"), roster);
    }
    {
        // Alone it is no roster: the question is asked (and left with ESC, "y").
        DeskFixture f;
        // This time the temporary file holds a complete, readable roster with Ann in it. A count
        // of 0 afterwards therefore shows that it was ignored because of its name, not because of
        // its contents.
        f.write("qdtempd.qdd", roster);
        f.backend.key(keys::esc);
        f.backend.type("y\r");
        f.desk.loadRoster();
        EXPECT_EQ(f.record.abortFlag, 1);
        EXPECT_EQ(f.desk.roster().count(), 0);
        EXPECT_FALSE(f.exists("qdcoadir.qdd"));
        EXPECT_EQ(f.backend.pendingKeys(), 0u) << "the question took the keys";
        EXPECT_TRUE(f.exists("qdtempd.qdd")) << "nothing is removed while the roster is missing";
    }
}

TEST(DeskRosterFile, AFailedRewriteLeavesTheOldRosterAndNoHalfCopy)
{
    DeskFixture f;
    std::string roster = header;
    f.write("qdcoadir.qdd", roster);
    f.desk.loadRoster();
    // The add changes only the roster in memory. The file keeps its old bytes until a save
    // succeeds, which is what the comparison after the failed save relies on.
    f.desk.roster().add({ "Ann", "qd1201An.qdc", 2, "12-20-2026", "10:00:00", "Q", 1 });
    std::filesystem::create_directory(f.home / "qdtempd.qdd"); // cannot be written
    f.desk.saveRoster();
    EXPECT_EQ(f.record.abortFlag, 1);
    EXPECT_EQ(f.bytesOf("qdcoadir.qdd"), roster);
    EXPECT_NE(messageRow(f).find("@ 1310 "), std::string::npos) << messageRow(f);

    // A roster that could not be read is not written over.
    std::filesystem::remove(f.home / "qdtempd.qdd");
    // Nothing blocks the temporary file any more, but abortFlag is still 1 from the failed save.
    // This second save must write nothing, so Ann, who exists only in memory, does not reach the
    // file.
    f.desk.saveRoster();
    EXPECT_EQ(f.bytesOf("qdcoadir.qdd"), roster);
    EXPECT_FALSE(f.exists("qdtempd.qdd"));
}

// Another tutor adds a learner between our reading and our rewrite: read
// again under the lock, the roster keeps that learner and ours gets the
// next number. A roster gone meanwhile cannot be opened, and says so.
TEST(DeskRosterFile, ARereadUnderTheLockKeepsAnotherTutorsLearner)
{
    DeskFixture f;
    const std::string ann = line("Ann", "qd1201An.qdc", 2), bob = line("Bob", "qd1202Bo.qdc", 3);
    f.write("qdcoadir.qdd", "1,2,\"12-20-2026\",\"09:00:00\"\r\n" + ann);
    desk::Roster roster;
    ASSERT_TRUE(f.files.open(1, "qdcoadir.qdd", OpenMode::Input));
    ASSERT_TRUE(roster.read(f.files, 1));
    ASSERT_EQ(roster.count(), 1);
    // Plays the other tutor: Bob is added with number 3 and the time moves to 09:30:00, while our
    // roster in memory still has Ann alone.
    f.write("qdcoadir.qdd", "2,3,\"12-20-2026\",\"09:30:00\"\r\n" + ann + bob);

    // The lock is kept in a variable so that it covers both the reread and the save. Without it
    // another tutor could rewrite the file between the two, and our save would wipe out that
    // change.
    LockResult lock = desk::Roster::lock(f.files, "qdcoadir.qdd");
    ASSERT_TRUE(lock);
    auto reading = roster.reread(f.files, "qdcoadir.qdd");
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->headerError, 0);
    EXPECT_EQ(roster.count(), 2);
    // The 0 is not kept as Cy's number. The reread header says 3, so Cy is written with 4 and the
    // header's number becomes 4 as well. Had the roster not been reread, its header would still
    // say 2 and Cy would have been given Bob's 3.
    roster.add({ "Cy", "qd1203Cy.qdc", 0, "12-20-2026", "10:00:00", "D", 3 });
    ASSERT_TRUE(roster.save(f.files, "qdcoadir.qdd", true));
    EXPECT_EQ(f.bytesOf("qdcoadir.qdd"), "3,4,\"12-20-2026\",\"09:30:00\"\r\n" + ann + bob + line("Cy", "qd1203Cy.qdc", 4, "D", 3));

    std::filesystem::remove(f.home / "qdcoadir.qdd");
    auto gone = roster.reread(f.files, "qdcoadir.qdd");
    ASSERT_FALSE(gone);
    // unopened marks a roster that could not be opened at all, and the error carries both the
    // BASIC number and the system's errno.
    EXPECT_TRUE(gone.error().unopened);
    EXPECT_EQ(gone.error().error.number, fileError::fileNotFound);
    EXPECT_EQ(gone.error().error.osErrno, ENOENT);
}

// A lock another tutor keeps past our patience is told apart from a lock
// file that cannot be had, which keeps its cause and path.
TEST(DeskRosterFile, ALockHeldElsewhereIsToldApartFromALockFileThatCannotBeHad)
{
    DeskFixture f;
    {
        // A lock taken directly on the directory stands in for the other tutor. The inner block
        // ends its life, which lets the lock go before the next attempt.
        LockResult elsewhere = DirectoryLock::take(f.home.string());
        ASSERT_TRUE(elsewhere);
        LockResult held = desk::Roster::lock(f.files, "qdcoadir.qdd");
        ASSERT_FALSE(held);
        EXPECT_EQ(held.error().reason, LockRefusal::heldElsewhere);
    }
    // This lock is a temporary, released at the end of the statement, so it cannot be the reason
    // for the refusal tested next.
    EXPECT_TRUE(desk::Roster::lock(f.files, "qdcoadir.qdd")) << "free once the other tutor lets go";

    const std::filesystem::path lockFile = f.home / std::string(directoryLockName);
    std::filesystem::remove(lockFile);
    std::filesystem::create_directory(lockFile); // cannot be opened as a file
    LockResult refused = desk::Roster::lock(f.files, "qdcoadir.qdd");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().reason, LockRefusal::fileError);
    // The caller gets the BASIC error number, the errno and the full path of the lock file, enough
    // to name the cause and not just report that the files are in use.
    EXPECT_NE(refused.error().error.number, 0);
    EXPECT_NE(refused.error().error.osErrno, 0);
    EXPECT_EQ(refused.error().error.path, lockFile.string());
}

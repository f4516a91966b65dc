// desk's saves as a shared, damaged or full learner directory meets them:
// roster lines that cannot be read are kept, a failed add leaves no file,
// links are never written through, a lock held elsewhere writes nothing,
// a lesson's journal is recorded once or set aside, and every flush and
// rename that makes a write last is seen to be done.
#include "tests/support/write_fault.h"
#include "common/record/key_codes.h"
#include "common/record/record_bounds.h"
#include "common/learner_files/sitting_journal.h"
#include "common/os/file_locks.h"
#include "common/text/mbf.h"
#include "common/screen/screen_buffer.h"
#include "tests/unit/desk_fixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using desktest::DeskFixture;

const std::string header = "3,5,\"12-20-2026\",\"09:00:00\"\r\n";

std::string line(const std::string& name, const std::string& file, int id, int level = 1)
{
    return "\"" + name + "\",\"" + file + "\"," + std::to_string(id) + ",\"12-20-2026\",\"10:00:00\",\"Q\"," + std::to_string(level) + "\r\n";
}

const std::string ann = line("Ann", "qd1202An.qdc", 2), bob = line("Bob", "qd1203Bo.qdc", 3), cy = line("Cy", "qd1204Cy.qdc", 4);

std::string rows(const DeskFixture& f, int from, int to)
{
    std::string text;
    for (int row = from; row <= to; ++row)
        text += rowText(f.platform.console.buffer(), row) + "\n";
    return text;
}

// A personal file of `sittings` sittings, as desk builds and records them.
std::string personalFile(const std::string& name, int id, int sittings)
{
    std::string file = desk::newHeaderRecord(name, static_cast<std::int16_t>(id), "12-20-2026", std::string(4, '\0'), "Q");
    file.resize(3072, '\0');
    file[45] = static_cast<char>(sittings);
    return file;
}

// A roster of Ann, Bob and Cy with their files; the roster loaded.
void threeLearners(DeskFixture& f)
{
    f.write("qdcoadir.qdd", header + ann + bob + cy);
    f.write("qd1202An.qdc", personalFile("Ann", 1, 0));
    f.write("qd1203Bo.qdc", personalFile("Bob", 2, 0));
    f.write("qd1204Cy.qdc", personalFile("Cy", 3, 0));
    f.desk.loadRoster();
}

// The session record as a lesson of Ann hands it back.
void annBackFromALesson(DeskFixture& f, int promotedLevel = 0)
{
    SessionRecord& r = f.record;
    r.userFile = "qd1202An.qdc";
    r.userName = "Ann";
    r.currentUser = 1;
    r.userLevel = 1;
    r.sessionCount = 0;
    r.promotedLevel = static_cast<std::int16_t>(promotedLevel);
    r.madeClock = std::string { 10, 0, 0, 0 };
    r.lessonAverageSpeedWords = 35;
    r.letterOrder[1] = "jfkd";
    r.state = stages::lessonLeft;
    r.keyCode = 9;
    r.abortFlag = 1;
}

std::string journalOf(const SessionRecord& record, int lines)
{
    SittingJournal j;
    j.lines = static_cast<std::int16_t>(lines);
    j.endClock = { 10, 20, 0, 0 };
    j.endDate = "12-20-2026";
    j.record = record;
    auto outside = fieldOutOfBounds(record);
    EXPECT_FALSE(outside) << "the journal's record is out of bounds at " << outside.value_or("");
    return encodeJournal(j);
}

std::int16_t sittingsIn(const DeskFixture& f, const std::string& file) { return int16At(f.bytesOf(file), 45); }

} // namespace

// A line that cannot be read costs no learner: every rewrite puts it back
// as it was at its place, and the message names the learner or the line.
TEST(DeskRosterSaves, AnUnreadableLineIsKeptByteForByteAtItsPlace)
{
    struct Case {
        const char* what;
        std::string damaged;
        const char* named; // what the message names
    } cases[] = {
        { "cut short", "\"Bob\",\"qd1203Bo.qdc\",3", "Roster line 3 (Bob) cannot be read" },
        { "a damaged byte in the file name", "\"Bob\",\"qd12\x01" "3Bo.qdc\",3,\"12-20-2026\",\"10:00:00\",\"Q\",1", "Roster line 3 (Bob)" },
        { "an unknown level", "\"Bob\",\"qd1203Bo.qdc\",3,\"12-20-2026\",\"10:00:00\",\"Q\",7", "Roster line 3 (Bob)" },
        { "a stray quotation mark", "\"Bo\"b\",\"qd1203Bo.qdc\",3,\"d\",\"t\",\"Q\",1", "Roster line 3 (Bo) cannot be read" },
        { "a file named twice", "\"Bob\",\"QD1202AN.QDC\",3,\"12-20-2026\",\"10:00:00\",\"Q\",1", "Roster line 3 (Bob)" },
    };
    for (const Case& c : cases) {
        DeskFixture f;
        f.write("qdcoadir.qdd", header + ann + c.damaged + "\r\n" + cy);
        f.desk.loadRoster();
        ASSERT_EQ(f.desk.roster().count(), 2) << c.what;
        EXPECT_NE(rows(f, 23, 24).find(c.named), std::string::npos) << c.what << "\n" << rows(f, 23, 24);

        // Cy is promoted: the rewrite keeps the damaged line between the two.
        f.desk.roster().setLevel(2, 2);
        f.desk.saveRoster();
        ASSERT_EQ(f.record.abortFlag, 0) << c.what;
        EXPECT_EQ(f.bytesOf("qdcoadir.qdd"), "2,5,\"12-20-2026\",\"09:00:00\"\r\n" + ann + c.damaged + "\r\n" + line("Cy", "qd1204Cy.qdc", 4, 2))
            << c.what;

        // Deleting Ann keeps it before Cy.
        f.write("qd1202An.qdc", personalFile("Ann", 1, 0));
        f.desk.loadRoster();
        f.desk.deleteLearner(1);
        EXPECT_EQ(f.bytesOf("qdcoadir.qdd"), "1,5,\"12-20-2026\",\"09:00:00\"\r\n" + c.damaged + "\r\n" + line("Cy", "qd1204Cy.qdc", 4, 2))
            << c.what;
    }
}

TEST(DeskRosterSaves, EntriesBeyondTheTenthAreKeptToo)
{
    DeskFixture f;
    std::string roster = "11,13,\"12-20-2026\",\"09:00:00\"\r\n";
    for (int k = 1; k <= 11; ++k) {
        char file[16];
        std::snprintf(file, sizeof file, "qd12%02dL%d.qdc", k, k % 10);
        std::string name = "L";
        name += std::to_string(k);
        roster += line(name, file, k + 1);
    }
    f.write("qdcoadir.qdd", roster);
    f.desk.loadRoster();
    ASSERT_EQ(f.desk.roster().count(), 10);
    f.desk.saveRoster();
    std::string written = f.bytesOf("qdcoadir.qdd");
    EXPECT_EQ(written.substr(written.find("\r\n")), roster.substr(roster.find("\r\n")));
}

// The roster rewrite fails on a full disk while a learner is added: the
// message stands long enough to read, the old roster is whole, and the
// file the add made is removed again.
TEST(DeskRosterSaves, AFullDiskAtTheRosterRewriteOfAnAddIsShownAndLeavesNoOrphan)
{
    DeskFixture f;
    threeLearners(f);
    std::string before = f.bytesOf("qdcoadir.qdd");
    f.record.userName = "Dee";
    f.record.keyboardLetter = "Q";
    f.record.userLevel = 1;
    // Room for the 3072 bytes of the learner's file, not for the roster.
    WriteFault fault { 61, 3072 + 40 };
    f.files.setWriteHook(&fault);
    std::int64_t started = f.platform.now();
    f.desk.buildPersonalFile();
    std::int64_t shownFor = f.platform.now() - started;
    EXPECT_EQ(f.record.abortFlag, 1);
    EXPECT_NE(rows(f, 23, 23).find("No room on disk for file QDTEMPD.QDD."), std::string::npos) << rows(f, 23, 23);
    EXPECT_GE(shownFor, 1'500'000) << "shown long enough to read";
    EXPECT_EQ(f.bytesOf("qdcoadir.qdd"), before);
    for (const auto& entry : fs::directory_iterator(f.home))
        EXPECT_TRUE(entry.path().filename().string().find("Dee") == std::string::npos) << entry.path();
}

// A full disk or a read-only directory when a lesson with a promotion is
// recorded: both messages stand long enough to read, the roster and the
// learner's file are whole, and the journal keeps the sitting, which the
// next start records.
TEST(DeskRosterSaves, AFullOrReadOnlyDiskAtAPromotionKeepsEveryFileAndTheJournal)
{
    for (int errorNumber : { 61, 70 }) {
        DeskFixture f;
        threeLearners(f);
        std::string roster = f.bytesOf("qdcoadir.qdd");
        std::string learner = f.bytesOf("qd1202An.qdc");
        annBackFromALesson(f, 2);
        f.write("qd1202An.qdj", journalOf(f.record, 3));
        WriteFault fault { errorNumber, 0 };
        f.files.setWriteHook(&fault);
        std::int64_t started = f.platform.now();
        f.desk.recordLessonResults();
        EXPECT_GE(f.platform.now() - started, 2 * 1'500'000) << errorNumber << ": both messages shown long enough to read";
        EXPECT_EQ(f.bytesOf("qdcoadir.qdd"), roster) << errorNumber;
        EXPECT_EQ(f.bytesOf("qd1202An.qdc"), learner) << errorNumber;
        EXPECT_TRUE(f.exists("qd1202An.qdj")) << errorNumber << ": the journal keeps the sitting for a later try";
        EXPECT_EQ(f.record.state, stages::backToMenu) << errorNumber;

        f.files.setWriteHook(nullptr);
        desk::Desk next(f.record, f.platform);
        next.loadRoster();
        next.recoverInterruptedLessons();
        EXPECT_EQ(sittingsIn(f, "qd1202An.qdc"), 1) << errorNumber;
        EXPECT_NE(f.bytesOf("qdcoadir.qdd").find(line("Ann", "qd1202An.qdc", 2, 2)), std::string::npos) << errorNumber;
        EXPECT_FALSE(f.exists("qd1202An.qdj")) << errorNumber;
    }
}

// The roster is read for a promotion with flags of its own; the sitting is
// then recorded as the lesson ended: after a confirmed quit (F7) a learner
// file that is gone is not made anew, after any other end it is.
TEST(DeskRosterSaves, APromotionKeepsTheLessonsQuitForTheSitting)
{
    for (bool quit : { true, false }) {
        DeskFixture f;
        threeLearners(f);
        annBackFromALesson(f, 2);
        f.record.keyCode = quit ? keyCodes::f7 : 0;
        std::filesystem::remove(f.home / "qd1202An.qdc");
        f.backend.type(" "); // the key that the message waits for after the quit
        f.desk.recordLessonResults();
        EXPECT_NE(f.bytesOf("qdcoadir.qdd").find(line("Ann", "qd1202An.qdc", 2, 2)), std::string::npos) << quit;
        EXPECT_NE(rows(f, 23, 23).find("Can't find your user file."), std::string::npos) << quit << "\n" << rows(f, 23, 23);
        EXPECT_EQ(f.exists("qd1202An.qdc"), !quit) << quit;
        EXPECT_EQ(f.record.userLevel, 2) << quit;
        EXPECT_EQ(f.record.state, 6) << quit;
    }
}

TEST(DeskRosterSaves, AFailedRosterCreateLeavesNoFileAndAnEmptyRosterIsAMissingOne)
{
    DeskFixture f;
    WriteFault fault { 61, 0 };
    f.files.setWriteHook(&fault);
    f.backend.type("Y\r");
    f.backend.key({ 27, 0 }); // the key after the message: give up
    f.backend.type("y\r");
    f.desk.loadRoster();
    EXPECT_EQ(f.record.abortFlag, 1);
    EXPECT_EQ(f.desk.context().messageText, "No room on disk for file QDCOADIR.QDD."); // cleared after the key
    EXPECT_FALSE(f.exists("qdcoadir.qdd"));
    EXPECT_FALSE(f.exists("qdtempd.qdd"));

    // An empty roster (left by a create that was cut short) asks the
    // question again, and Y makes the roster over it.
    f.files.setWriteHook(nullptr);
    f.write("qdcoadir.qdd", "");
    f.record.abortFlag = 0;
    f.record.keyCode = 0;
    f.backend.type("Y\r");
    f.desk.loadRoster();
    EXPECT_EQ(f.record.abortFlag, 0);
    EXPECT_EQ(f.desk.roster().loaded(), true);
    EXPECT_EQ(f.bytesOf("qdcoadir.qdd").substr(0, 4), "0,1,");
}

// Links in the learner directory are never written through: a dangling
// link where the new learner's file goes, and a link at QDTEMPD.QDD, are
// disk errors that change nothing; deleting a learner whose file is a link
// removes the link only.
TEST(DeskRosterSaves, LinksAreReportedAndLeftAlone)
{
    DeskFixture f;
    threeLearners(f);
    fs::path outside = f.home.string() + "-outside";
    fs::create_directory(outside);
    std::string roster = f.bytesOf("qdcoadir.qdd");

    fs::create_symlink(outside / "made-here", f.home / "qd1205De.qdc");
    f.record.userName = "Dee";
    f.write("qdcoadir.qdd", "3,5,\"12-20-2026\",\"09:00:00\"\r\n" + ann + bob + cy);
    roster = f.bytesOf("qdcoadir.qdd");
    f.platform.setDate("12-20-2026");
    f.desk.buildPersonalFile();
    EXPECT_EQ(f.record.abortFlag, 1);
    EXPECT_NE(rows(f, 23, 23).find("BASIC Error Message 57 @ 1410"), std::string::npos) << rows(f, 23, 23);
    EXPECT_FALSE(fs::exists(outside / "made-here"));
    EXPECT_TRUE(fs::is_symlink(f.home / "qd1205De.qdc"));
    EXPECT_EQ(f.bytesOf("qdcoadir.qdd"), roster);

    f.write(outside / "other-roster", "kept");
    fs::create_symlink(outside / "other-roster", f.home / "qdtempd.qdd");
    f.record.abortFlag = 0;
    f.desk.loadRoster();
    f.desk.roster().setLevel(1, 3);
    f.desk.saveRoster();
    EXPECT_EQ(f.record.abortFlag, 1);
    EXPECT_NE(rows(f, 23, 23).find("BASIC Error Message 57 @ 1310"), std::string::npos) << rows(f, 23, 23);
    EXPECT_EQ(f.bytesOf(outside / "other-roster"), "kept");
    EXPECT_EQ(f.bytesOf("qdcoadir.qdd"), roster);
    fs::remove(f.home / "qdtempd.qdd");

    // Bob's file is a link to a file outside: deleting Bob removes the link.
    f.write(outside / "bobs-real-file", personalFile("Bob", 2, 0));
    fs::remove(f.home / "qd1203Bo.qdc");
    fs::create_symlink(outside / "bobs-real-file", f.home / "qd1203Bo.qdc");
    f.record.abortFlag = 0;
    f.desk.loadRoster();
    f.desk.deleteLearner(2);
    EXPECT_FALSE(fs::exists(fs::symlink_status(f.home / "qd1203Bo.qdc")));
    EXPECT_TRUE(fs::exists(outside / "bobs-real-file"));
    fs::remove_all(outside);
}

TEST(DeskRosterSaves, ALockHeldElsewhereWritesNothingAndSaysSo)
{
    DeskFixture f;
    threeLearners(f);
    std::string roster = f.bytesOf("qdcoadir.qdd");
    auto elsewhere = DirectoryLock::take(f.home.string());
    ASSERT_TRUE(elsewhere);
    f.record.userName = "Dee";
    f.desk.buildPersonalFile();
    EXPECT_EQ(f.record.abortFlag, 1);
    EXPECT_NE(rows(f, 23, 23).find("The learner files are in use by another tutor.  Nothing was written."), std::string::npos)
        << rows(f, 23, 23);
    EXPECT_EQ(f.bytesOf("qdcoadir.qdd"), roster);
    for (const auto& entry : fs::directory_iterator(f.home))
        EXPECT_TRUE(entry.path().filename().string().find("De") == std::string::npos) << entry.path();
}

TEST(DeskLessonJournal, AJournalIsRecordedOnceADamagedOneSetAsideALiveOneLeft)
{
    DeskFixture f;
    threeLearners(f);
    annBackFromALesson(f, 0);
    SessionRecord lesson = f.record;
    f.record = {};
    f.record.messageRow = 22;
    f.record.screenWidth = 80;
    f.record.speedFactor = 1;

    // Valid: recorded as a quit, the message names the lines, gone after.
    f.write("qd1202An.qdj", journalOf(lesson, 3));
    f.desk.recoverInterruptedLessons();
    EXPECT_EQ(sittingsIn(f, "qd1202An.qdc"), 1);
    EXPECT_FALSE(f.exists("qd1202An.qdj"));
    EXPECT_NE(rows(f, 22, 22).find("Your last lesson was interrupted; its 3 lines have been recorded."), std::string::npos)
        << rows(f, 22, 22);
    // The same journal again (a kill after the recording, before the
    // removal): the count has moved on, so it is dropped, not recorded.
    f.write("qd1202An.qdj", journalOf(lesson, 3));
    f.desk.loadRoster();
    f.desk.recoverInterruptedLessons();
    EXPECT_EQ(sittingsIn(f, "qd1202An.qdc"), 1);
    EXPECT_FALSE(f.exists("qd1202An.qdj"));

    // Damaged: set aside under .qdj.bad and reported once.
    std::string damaged = journalOf(lesson, 3);
    damaged[100] ^= 0x40;
    f.write("qd1203Bo.qdj", damaged);
    f.desk.loadRoster();
    f.desk.recoverInterruptedLessons();
    EXPECT_NE(rows(f, 22, 22).find("Your last lesson's journal is damaged; it is set aside."), std::string::npos) << rows(f, 22, 22);
    EXPECT_FALSE(f.exists("qd1203Bo.qdj"));
    EXPECT_EQ(f.bytesOf("qd1203Bo.qdj.bad"), damaged);
    EXPECT_EQ(sittingsIn(f, "qd1203Bo.qdc"), 0);
    // A journal of another learner's file is not trusted either.
    f.write("qd1204Cy.qdj", journalOf(lesson, 2));
    f.desk.loadRoster();
    f.desk.recoverInterruptedLessons();
    EXPECT_TRUE(f.exists("qd1204Cy.qdj.bad"));
    EXPECT_EQ(sittingsIn(f, "qd1204Cy.qdc"), 0);

    // Ann is in a lesson at another tutor: her journal is that lesson's.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t other = ::fork();
    if (other == 0) {
        char taken = lessonLock::take(f.home.string(), "qd1202An.qdc").value_or(false) ? 'y' : 'n';
        (void)!::write(ready[1], &taken, 1);
        ::pause();
        ::_exit(0);
    }
    char taken = 0;
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);
    SessionRecord second = lesson;
    second.sessionCount = 1;
    f.write("qd1202An.qdj", journalOf(second, 5));
    f.desk.loadRoster();
    f.desk.recoverInterruptedLessons();
    EXPECT_TRUE(f.exists("qd1202An.qdj"));
    EXPECT_EQ(sittingsIn(f, "qd1202An.qdc"), 1);
    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);
    // Once that tutor is gone (killed), the journal is recorded.
    f.desk.loadRoster();
    f.desk.recoverInterruptedLessons();
    EXPECT_EQ(sittingsIn(f, "qd1202An.qdc"), 2);
    EXPECT_FALSE(f.exists("qd1202An.qdj"));
}

// Journals are recorded while a screen is waiting on its own flags: a
// promotion that reads and rewrites the roster, and a directory lock held
// elsewhere, leave keyCode and abortFlag as they were.
TEST(DeskLessonJournal, RecordingAJournalLeavesTheRecordsFlagsAsTheyAre)
{
    struct Case {
        const char* what;
        bool lockedElsewhere;
        std::int16_t keyCode;
        std::int16_t abortFlag;
    };
    for (const Case& c : { Case { "promotion", false, keyCodes::f1, 1 }, Case { "lock held elsewhere", true, keyCodes::esc, 0 } }) {
        DeskFixture f;
        threeLearners(f);
        annBackFromALesson(f, 2);
        f.write("qd1202An.qdj", journalOf(f.record, 3));
        f.record.keyCode = c.keyCode;
        f.record.abortFlag = c.abortFlag;
        std::optional<DirectoryLock> elsewhere;
        if (c.lockedElsewhere)
            elsewhere = std::move(*DirectoryLock::take(f.home.string()));
        f.desk.recoverInterruptedLessons();
        EXPECT_EQ(f.record.keyCode, c.keyCode) << c.what;
        EXPECT_EQ(f.record.abortFlag, c.abortFlag) << c.what;
        EXPECT_EQ(f.exists("qd1202An.qdj"), c.lockedElsewhere) << c.what;
        EXPECT_EQ(sittingsIn(f, "qd1202An.qdc"), c.lockedElsewhere ? 0 : 1) << c.what;
        EXPECT_EQ(f.bytesOf("qdcoadir.qdd").find(line("Ann", "qd1202An.qdc", 2, 2)) != std::string::npos, !c.lockedElsewhere) << c.what;
        if (c.lockedElsewhere) {
            EXPECT_NE(rows(f, 23, 23).find("The learner files are in use by another tutor.  Nothing was written."), std::string::npos)
                << rows(f, 23, 23);
        }
    }
}

namespace {

using Steps = std::vector<std::pair<DiskStep, std::string>>;

std::string shownSteps(const Steps& steps)
{
    static const char* names[] = { "file synced", "directory synced", "renamed new", "renamed over" };
    std::string out;
    for (const auto& [step, path] : steps)
        out += std::string(names[static_cast<int>(step)]) + " " + path + "\n";
    return out;
}

// Temporary files in the learner directory: a roster's or a learner file's.
std::vector<std::string> temporariesIn(const fs::path& home)
{
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(home)) {
        std::string name = entry.path().filename().string();
        if (name.ends_with(".tmp") || name == "qdtempd.qdd")
            found.push_back(name);
    }
    return found;
}

} // namespace

// A new learner's file is flushed, then takes its name only where nothing
// stands; the roster naming it is flushed and renamed over the old one; the
// directory is flushed after both renames. Each step dropped fails here.
TEST(DeskDurability, ANewLearnersFileAndTheRosterAreFlushedRenamedAndTheDirectoryFlushed)
{
    DeskFixture f;
    threeLearners(f);
    f.record.userName = "Dee";
    f.record.keyboardLetter = "Q";
    f.record.userLevel = 1;
    WriteFault disk = WriteFault::roomy();
    f.files.setWriteHook(&disk);
    f.desk.buildPersonalFile();
    ASSERT_EQ(f.record.abortFlag, 0);
    const std::string home = f.home.string();
    const std::string file = home + "/" + f.record.userFile.str();
    const Steps expected {
        { DiskStep::fileSynced, file + ".tmp" },
        { DiskStep::fileSynced, home + "/qdtempd.qdd" },
        { DiskStep::renamedNew, file },
        { DiskStep::renamedOver, home + "/qdcoadir.qdd" },
        { DiskStep::directorySynced, home },
    };
    EXPECT_EQ(disk.steps, expected) << shownSteps(disk.steps);
    EXPECT_TRUE(temporariesIn(f.home).empty());
}

TEST(DeskDurability, ARecordedSittingIsFlushedRenamedOverTheOldFileAndTheDirectoryFlushed)
{
    DeskFixture f;
    threeLearners(f);
    annBackFromALesson(f);
    WriteFault disk = WriteFault::roomy();
    f.files.setWriteHook(&disk);
    ASSERT_TRUE(f.desk.recordSitting());
    const std::string home = f.home.string();
    const Steps expected {
        { DiskStep::fileSynced, home + "/qd1202An.qdc.tmp" },
        { DiskStep::renamedOver, home + "/qd1202An.qdc" },
        { DiskStep::directorySynced, home },
    };
    EXPECT_EQ(disk.steps, expected) << shownSteps(disk.steps);
    EXPECT_EQ(sittingsIn(f, "qd1202An.qdc"), 1);
}

// A commit that fails at any step leaves no temporary file behind and the
// old files as they were.
TEST(DeskDurability, AFailedCommitLeavesNoTemporaryFile)
{
    struct Row {
        const char* what;
        std::int64_t room; // bytes the disk takes
    };
    // The learner's file is 3072 bytes, the roster a few hundred.
    const Row rows[] = {
        { "no room for the learner's file", 0 },
        { "room for half the learner's file", 1536 },
        { "room for the learner's file, not the roster", 3072 + 40 },
    };
    for (const Row& row : rows) {
        DeskFixture f;
        threeLearners(f);
        const std::string roster = f.bytesOf("qdcoadir.qdd");
        f.record.userName = "Dee";
        f.record.keyboardLetter = "Q";
        f.record.userLevel = 1;
        WriteFault disk { 61, row.room };
        f.files.setWriteHook(&disk);
        f.desk.buildPersonalFile();
        EXPECT_EQ(f.record.abortFlag, 1) << row.what;
        EXPECT_EQ(temporariesIn(f.home), std::vector<std::string> {}) << row.what;
        EXPECT_EQ(f.bytesOf("qdcoadir.qdd"), roster) << row.what;
        for (const auto& [step, path] : disk.steps)
            EXPECT_NE(step, DiskStep::renamedNew) << row.what << ": " << path;
    }
    // The rename over the old roster fails (its name is held by a
    // directory): the temporary roster goes too.
    DeskFixture f;
    threeLearners(f);
    fs::remove(f.home / "qdcoadir.qdd");
    fs::create_directories(f.home / "qdcoadir.qdd" / "inside");
    f.desk.roster().setLevel(1, 2);
    f.desk.saveRoster();
    EXPECT_EQ(f.record.abortFlag, 1);
    EXPECT_EQ(temporariesIn(f.home), std::vector<std::string> {});
    // And a sitting that cannot be written keeps the learner's file whole.
    DeskFixture g;
    threeLearners(g);
    const std::string learner = g.bytesOf("qd1202An.qdc");
    annBackFromALesson(g);
    WriteFault full { 61, 1000 };
    g.files.setWriteHook(&full);
    EXPECT_FALSE(g.desk.recordSitting());
    EXPECT_EQ(g.bytesOf("qd1202An.qdc"), learner);
    EXPECT_EQ(temporariesIn(g.home), std::vector<std::string> {});
}

// Whole-file writes and the locks of a shared learner directory: a write
// leaves the old file or the new one and never goes through a symlink; the
// directory lock and the lesson lock keep two tutors apart.
#include "tests/support/write_fault.h"
#include "tests/support/captured_printer.h"
#include "common/learner_files/sitting_journal.h"
#include "common/record/starting_values.h"
#include "common/os/file_locks.h"
#include "common/os/files.h"
#include "common/os/printer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <cerrno>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A file that is missing or cannot be opened reads as an empty string, so the comparisons below
// with a non-empty text also show that the file exists.
std::string slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

void spit(const fs::path& path, std::string_view bytes) { std::ofstream(path, std::ios::binary) << bytes; }

fs::path makeDirectory()
{
    // mkdtemp writes the unique ending over the six X's in place, so the pattern must be a
    // writable string; afterwards it holds the name of the directory just made.
    std::string pattern = (fs::temp_directory_path() / "quilldeck-writes-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp");
    return pattern;
}

// One learner directory per test or case, with a second directory beside it for the targets of
// symlinks. The members are built in the order they are declared: outside takes its name from
// home, and files needs both home and printer, so this order must be kept. The constructor creates
// only outside, because makeDirectory has already created home.
struct LearnerDir {
    LearnerDir() { fs::create_directory(outside); }
    ~LearnerDir()
    {
        // The overloads that take an error code do not report a failed removal by throwing, which
        // in a destructor would end the whole test program.
        std::error_code ignored;
        fs::remove_all(home, ignored);
        fs::remove_all(outside, ignored);
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(home))
            out.push_back(e.path().filename().string());
        // The order of a directory listing is unspecified; sorting makes it comparable with a
        // fixed list. Every entry counts, so a forgotten temporary file fails a test that compares
        // the names.
        std::sort(out.begin(), out.end());
        return out;
    }
    fs::path home = makeDirectory();
    fs::path outside = home.string() + "-outside";
    CapturedPrinter printer;
    Files files { DriveConfig { home.string(), {}, {} }, printer };
};

// A file that must be new, written as a new learner's file is: staged
// beside its name, then given the name only if nothing holds it.
FileStatus createFile(Files& files, std::string_view name, std::string_view contents)
{
    return files.commitFile(QD_TRY(files.stageFile(name, contents)), true);
}

} // namespace

TEST(WholeFileWrites, ReplaceAndCreateLeaveOnlyTheWholeNewFile)
{
    LearnerDir d;
    spit(d.home / "QDCOADIR.QDD", "old");
    ASSERT_TRUE(d.files.replaceFile("qdcoadir.qdd", "new roster", "qdtempd.qdd"));
    EXPECT_EQ(slurp(d.home / "QDCOADIR.QDD"), "new roster"); // the existing name, in its case
    // A single name shows two things: the temporary file is gone, and no second roster in lower
    // case was made beside the one in capitals.
    EXPECT_EQ(d.names(), std::vector<std::string> { "QDCOADIR.QDD" });

    ASSERT_TRUE(createFile(d.files, "qd1205An.qdc", std::string(3072, 'x')));
    // The name is now taken, so the commit must refuse with error 58, and the 3072 bytes of the
    // first creation must stay as they were.
    EXPECT_EQ(createFile(d.files, "qd1205An.qdc", "again").error().number, 58);
    EXPECT_EQ(slurp(d.home / "qd1205An.qdc"), std::string(3072, 'x'));

    // A temporary file a kill left behind is ours to replace.
    spit(d.home / "qdtempd.qdd", "half a ros");
    ASSERT_TRUE(d.files.replaceFile("qdcoadir.qdd", "newer", "qdtempd.qdd"));
    EXPECT_EQ(slurp(d.home / "QDCOADIR.QDD"), "newer");
    EXPECT_FALSE(fs::exists(d.home / "qdtempd.qdd"));
}

// The error keeps the disk's cause and names the temporary file that
// could not be written.
TEST(WholeFileWrites, AFullOrReadOnlyDiskLeavesTheOldFileWholeAndNoTemporaryFile)
{
    // Each case pairs the error number expected from Files with the system errno behind it. The
    // new roster is 10 bytes long, so with 4 bytes left the write breaks off part way, while with
    // 0 it fails before the first byte.
    struct Case {
        const char* what;
        int errorNumber;
        int cause;
        std::int64_t bytesLeft;
    } cases[] = {
        { "disk full halfway", 61, ENOSPC, 4 },
        { "disk full at once", 61, ENOSPC, 0 },
        { "read-only directory", 70, EROFS, 0 },
    };
    for (const Case& c : cases) {
        LearnerDir d;
        spit(d.home / "qdcoadir.qdd", "old roster");
        // The hook is handed over by address, so the fault must live through both writes below. A
        // new one for each case keeps the bytes used up in one case from counting in the next.
        WriteFault fault { c.errorNumber, c.bytesLeft, c.cause };
        d.files.setWriteHook(&fault);
        FileStatus roster = d.files.replaceFile("qdcoadir.qdd", "new roster", "qdtempd.qdd");
        ASSERT_FALSE(roster) << c.what;
        EXPECT_EQ(roster.error().number, c.errorNumber) << c.what;
        EXPECT_EQ(roster.error().osErrno, c.cause) << c.what;
        EXPECT_EQ(roster.error().path, (d.home / "qdtempd.qdd").string()) << c.what;
        FileStatus learner = createFile(d.files, "qd1205An.qdc", "new learner");
        ASSERT_FALSE(learner) << c.what;
        EXPECT_EQ(learner.error().number, c.errorNumber) << c.what;
        // createFile passes no temporary name, unlike replaceFile; staging derives it by adding
        // .tmp to the file's own name, and the error must name that file.
        EXPECT_EQ(learner.error().path, (d.home / "qd1205An.qdc.tmp").string()) << c.what;
        EXPECT_EQ(slurp(d.home / "qdcoadir.qdd"), "old roster") << c.what;
        // Only the old roster may remain: neither temporary file, nor a learner file under its
        // final name.
        EXPECT_EQ(d.names(), std::vector<std::string> { "qdcoadir.qdd" }) << c.what;
    }
}

// A symlink at the file written or at its temporary file, dangling or
// not, is a device error and is left as it was, and so is what it names.
TEST(WholeFileWrites, ASymlinkIsNeverWrittenThrough)
{
    struct Case {
        const char* what;
        const char* link;   // the name made a link
        bool dangling;
        bool create;        // a new file, else replaceFile of the roster
    } cases[] = {
        { "roster a link", "qdcoadir.qdd", false, false },
        { "temporary roster a link", "qdtempd.qdd", false, false },
        { "temporary roster a dangling link", "qdtempd.qdd", true, false },
        { "new learner file a dangling link", "qd1205An.qdc", true, true },
        { "new learner file a link", "qd1205An.qdc", false, true },
        { "its temporary file a dangling link", "qd1205An.qdc.tmp", true, true },
    };
    for (const Case& c : cases) {
        LearnerDir d;
        spit(d.home / "qdcoadir.qdd", "old roster");
        fs::path target = d.outside / "target";
        if (!c.dangling)
            spit(target, "outside");
        // create_symlink fails if the name is taken. That happens only in the case where the
        // roster itself becomes the link, since the roster was written just above.
        if (fs::exists(d.home / c.link))
            fs::remove(d.home / c.link);
        fs::create_symlink(target, d.home / c.link);
        auto result = c.create ? createFile(d.files, "qd1205An.qdc", "new") : d.files.replaceFile("qdcoadir.qdd", "new", "qdtempd.qdd");
        ASSERT_FALSE(result) << c.what;
        // The number is 57 even where a new file is wanted and a link holds its name; an ordinary
        // file there gives 58, as the first test shows.
        EXPECT_EQ(result.error().number, 57) << c.what;
        // is_symlink looks at the link itself, so this fails if the link was removed or a regular
        // file was renamed over it.
        EXPECT_TRUE(fs::is_symlink(d.home / c.link)) << c.what;
        // exists follows links but is asked about the target here: a dangling link's target must
        // not have been created by the write, and a real one must still be there.
        EXPECT_EQ(fs::exists(target), !c.dangling) << c.what;
        if (!c.dangling) {
            EXPECT_EQ(slurp(target), "outside") << c.what;
        }
        // When the roster is the link, reading it would give the target's text, which was checked
        // above, so the old roster is compared only in the other cases.
        if (std::string(c.link) != "qdcoadir.qdd") {
            EXPECT_EQ(slurp(d.home / "qdcoadir.qdd"), "old roster") << c.what;
        }
    }
}

TEST(WholeFileWrites, OpeningForWritingRefusesASymlink)
{
    LearnerDir d;
    // The target does not exist, so an open that followed the link would create it, and the last
    // line of the test would find it.
    fs::create_symlink(d.outside / "target", d.home / "qdcoadir.qdd");
    for (OpenMode mode : { OpenMode::Output, OpenMode::Append, OpenMode::Random }) {
        EXPECT_FALSE(d.files.open(1, "qdcoadir.qdd", mode)) << static_cast<int>(mode);
        d.files.close(1);
    }
    EXPECT_FALSE(fs::exists(d.outside / "target"));
}

TEST(LearnerDirectoryLocks, TheDirectoryLockKeepsASecondTutorOutUntilReleased)
{
    // Both locks are taken in one process, so the lock must also conflict with a second take by
    // the same process. Locks owned per process, such as classic fcntl record locks, would let the
    // second one through.
    LearnerDir d;
    auto first = DirectoryLock::take(d.home.string());
    ASSERT_TRUE(first);
    auto started = std::chrono::steady_clock::now();
    auto second = DirectoryLock::take(d.home.string(), std::chrono::milliseconds(100));
    ASSERT_FALSE(second);
    EXPECT_EQ(second.error().reason, LockRefusal::heldElsewhere);
    EXPECT_EQ(second.error().error.number, 0) << "no file error behind it";
    // The refusal must not come early: the second take has to keep waiting for the full 100 ms it
    // was given.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(100));
    first->release();
    EXPECT_TRUE(DirectoryLock::take(d.home.string(), std::chrono::milliseconds(100)));
    // A directory the lock file cannot be made in is a file error, not a
    // busy lock: path not found, from the system's ENOENT on the lock file.
    auto missing = DirectoryLock::take((d.home / "missing").string());
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().reason, LockRefusal::fileError);
    EXPECT_EQ(missing.error().error.number, 76);
    EXPECT_EQ(missing.error().error.osErrno, ENOENT);
    EXPECT_EQ(missing.error().error.path, (d.home / "missing" / "quilldeck.lock").string());
}

TEST(LearnerDirectoryLocks, ALessonLockIsHeldForOneLearnerAndSeenByAnotherTutor)
{
    LearnerDir d;
    const std::string dir = d.home.string();
    // The result wraps a yes or no: true when the lock was taken, false when another process holds
    // it. A failure would equal neither, so these comparisons tell the three apart.
    ASSERT_EQ(lessonLock::take(dir, "qd1205An.qdc"), true);
    EXPECT_TRUE(lessonLock::held());
    EXPECT_NE(std::getenv(lessonLock::variable), nullptr);
    // The name is given in capitals on purpose: the same learner must be recognised whatever the
    // case of the file name.
    EXPECT_EQ(lessonLock::isFree(dir, "QD1205AN.QDC"), true) << "our own lock";

    // Release before the fork, because the child starts as a copy of this process and must take
    // the lock for itself rather than inherit it.
    lessonLock::release();

    // Another tutor in a lesson with Ann: a process of its own holding her
    // lesson lock, until it is killed.
    int ready[2];
    // The child writes to the pipe only after trying the lock, so the parent's blocking read waits
    // for exactly that moment and no sleep is needed.
    ASSERT_EQ(::pipe(ready), 0);
    pid_t other = ::fork();
    if (other == 0) {
        char taken = lessonLock::take(dir, "qd1205An.qdc").value_or(false) ? 'y' : 'n';
        (void)!::write(ready[1], &taken, 1);
        ::pause();
        ::_exit(0);
    }
    char taken = 0;
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);
    ASSERT_EQ(taken, 'y');
    EXPECT_EQ(lessonLock::isFree(dir, "qd1205An.qdc"), false);
    EXPECT_EQ(lessonLock::take(dir, "qd1205An.qdc"), false);
    // A refused take must leave this process without a lock.
    EXPECT_FALSE(lessonLock::held());
    EXPECT_EQ(lessonLock::take(dir, "qd1206Bo.qdc"), true) << "another learner";
    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // waitpid has returned, so the child is gone and its lock with it. This process still holds
    // Bo's lock here; taking Ann's must work all the same, and the single release below must leave
    // nothing held.
    EXPECT_EQ(lessonLock::take(dir, "qd1205An.qdc"), true) << "released by the kernel";

    lessonLock::release();
    EXPECT_FALSE(lessonLock::held());
    EXPECT_EQ(std::getenv(lessonLock::variable), nullptr);
    EXPECT_EQ(lessonLock::isFree(dir, "qd1205An.qdc"), true);
}

TEST(LessonJournal, RoundTripAndEveryDamageRefused)
{
    // This journal must be valid in every field, since each damaged one below differs from it in
    // one respect and has to be refused for that alone.
    SittingJournal j;
    j.lines = 3;
    j.endClock = { 10, 15, 30, 5 };
    j.endDate = "12-20-2026";
    // The starting values go in first so that the fields set after them keep the values given
    // here.
    giveStartingValues(j.record);
    j.record.state = stages::lessonLeft;
    j.record.userFile = "qd1205An.qdc";
    j.record.sessionCount = 4;
    j.record.lessonAverageSpeedWords = 31;
    std::string blob = encodeJournal(j);
    auto back = decodeJournal(blob);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->lines, 3);
    EXPECT_EQ(back->endDate, "12-20-2026");
    EXPECT_EQ(back->record.lessonAverageSpeedWords, 31);
    EXPECT_EQ(journalNameOf("qd1205An.qdc"), "qd1205An.qdj");
    EXPECT_EQ(setAsideNameOf("qd1205An.qdj"), "qd1205An.qdj.bad");

    // Flipping one bit keeps the length, so the size alone cannot give the damage away.
    std::string flipped = blob;
    flipped[blob.size() / 2] ^= 1;
    std::string otherVersion = blob;
    otherVersion[4] = 2;
    // Changes one field in a copy and encodes it afresh. The bytes are then a well-formed journal,
    // and decodeJournal has to refuse the value itself, not a damaged encoding.
    auto encoded = [&](auto change) {
        SittingJournal k = j;
        change(k);
        return encodeJournal(k);
    };
    const std::pair<const char*, std::string> damaged[] = {
        { "empty", "" },
        { "cut short", blob.substr(0, blob.size() - 1) },
        { "one byte longer", blob + "x" },
        { "a flipped bit", flipped },
        { "another version", otherVersion },
        { "no lines", encoded([](SittingJournal& k) { k.lines = 0; }) },
        { "a bad date", encoded([](SittingJournal& k) { k.endDate = "12/20/2026"; }) },
        { "a bad clock", encoded([](SittingJournal& k) { k.endClock = { 25, 0, 0, 0 }; }) },
        { "not a left lesson", encoded([](SittingJournal& k) { k.record.state = stages::lesson; }) },
        { "a negative sitting count", encoded([](SittingJournal& k) { k.record.sessionCount = -1; }) },
        { "no learner file", encoded([](SittingJournal& k) { k.record.userFile = ""; }) },
        { "a record field out of its bounds", encoded([](SittingJournal& k) { k.record.speedFactor = 5000; }) },
    };
    for (const auto& [what, bytes] : damaged)
        EXPECT_FALSE(decodeJournal(bytes)) << what;
}

// The file layer: the comma-separated forms, the drives, random records,
// the error numbers, and the printers.
#include "tests/support/captured_printer.h"
#include "tests/support/error_number.h"
#include "tests/support/modes_bind.h"
#include "common/os/data_directory.h"
#include "common/os/device_printer.h"
#include "common/os/files.h"
#include "common/text/number_text.h"
#include "common/os/printer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Returns the bytes unchanged, CR LF included. A file that cannot be opened gives an empty string,
// the same as an empty file.
std::string slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// Replaces what the file held. The view's length decides how much is written, so zero bytes inside
// it are kept.
void spit(const fs::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::vector<std::string> entries(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified, so the names are sorted before tests compare them. They keep
    // the case they have on disk.
    std::sort(names.begin(), names.end());
    return names;
}

// A fresh directory under the system's temporary directory.
fs::path temporaryDirectory(std::string_view prefix)
{
    // mkdtemp fills in the X's inside this string and returns a pointer into it; the path returned
    // below is a copy, made before the string goes.
    std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    const char* made = ::mkdtemp(pattern.data());
    if (!made)
        throw std::runtime_error("cannot make a temporary directory");
    return made;
}

// Sets an environment variable (or unsets it, for nullopt) for one scope.
class EnvSetting {
public:
    // Settings nest: each one remembers the value it found, and scopes end in reverse order, so
    // the outermost restores the first value.
    EnvSetting(const char* name, std::optional<std::string> value)
        : name_(name)
    {
        // The value is copied because the setenv below may overwrite or free the storage getenv
        // points to.
        if (const char* old = std::getenv(name))
            old_ = old;
        value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    }
    ~EnvSetting() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

// A learner directory, an installed data directory, drives A: and B: with
// disks, C: empty, D: naming a directory that is not there.
class FilesTest : public ::testing::Test {
protected:
    FilesTest()
        : root(temporaryDirectory("files-test"))
        , home(root / "home")
        , data(root / "data")
        , driveA(root / "a")
        , driveB(root / "b")
    {
        // The "gone" directory named below is left out on purpose of this list, so that D: points
        // nowhere.
        for (const auto* dir : { &home, &data, &driveA, &driveB })
            fs::create_directory(*dir);
        DriveConfig config;
        config.learnerDir = home.string();
        config.installedDataDir = data.string();
        config.driveDirs = { driveA.string(), driveB.string(), "", (root / "gone").string() };
        // Files is built here and not in the initialiser list, once its directories exist and the
        // configuration is filled in.
        files.emplace(config, printer);
    }
    ~FilesTest() override
    {
        // Files goes first, while the directories it works on are still there.
        files.reset();
        fs::remove_all(root);
    }

    // Reads every item of `name` as text.
    std::vector<std::string> items(std::string_view name)
    {
        std::vector<std::string> result;
        // EXPECT is used since ASSERT returns without a value and would not compile in a function
        // that returns a vector.
        EXPECT_TRUE(files->open(1, name, OpenMode::Input));
        // The loop stops at the first failed read of whatever kind, so a read error looks like the
        // end of the data here.
        while (auto item = files->inputText(1))
            result.push_back(*item);
        files->close(1);
        return result;
    }

    fs::path root;
    fs::path home;
    fs::path data;
    fs::path driveA;
    fs::path driveB;
    CapturedPrinter printer;
    std::optional<Files> files;
};

TEST_F(FilesTest, WrittenFieldsReadBack)
{
    ASSERT_TRUE(files->open(1, "qdcoadir.qdd", OpenMode::Output));
    // The integers are written bare and the strings in quotes, and each call ends its line with CR
    // LF.
    ASSERT_TRUE(files->writeFields(1, { std::int16_t { 2 }, std::int16_t { -3 }, std::string("12-20-2026"), std::string("10:00:00") }));
    // The name has a comma and trailing blanks; without quotes the comma would split it and the
    // blanks would be dropped on reading.
    ASSERT_TRUE(files->writeFields(1, { std::string("Lee, Ann  "), 0.5f, -0.25f, 1e7f, 123.456f }));
    files->close(1);
    EXPECT_EQ(slurp(home / "qdcoadir.qdd"),
        "2,-3,\"12-20-2026\",\"10:00:00\"\r\n"
        "\"Lee, Ann  \",.5,-.25,1E+07,123.456\r\n");

    // The upper-case name must reach the file made in lower case, or "Bo" would land in a second
    // file.
    ASSERT_TRUE(files->open(2, "QDCOADIR.QDD", OpenMode::Append));
    ASSERT_TRUE(files->writeFields(2, { std::string("Bo") }));
    files->close(2);

    ASSERT_TRUE(files->open(1, "qdcoadir.qdd", OpenMode::Input));
    EXPECT_EQ(files->inputNumber(1), 2.0);
    EXPECT_EQ(files->inputNumber(1), -3.0);
    EXPECT_EQ(files->inputText(1), "12-20-2026");
    EXPECT_EQ(files->inputText(1), "10:00:00");
    // Four of the first line's items are used up, but the second line is still to come.
    EXPECT_EQ(files->atEnd(1), false);
    EXPECT_EQ(files->inputText(1), "Lee, Ann  ");
    for (double expected : { 0.5, -0.25, 1e7 })
        EXPECT_EQ(files->inputNumber(1), expected);
    // The text reads back as the double 123.456, which is not equal to 123.456f widened to double,
    // so the comparison is made in float.
    EXPECT_FLOAT_EQ(static_cast<float>(*files->inputNumber(1)), 123.456f);
    EXPECT_EQ(files->inputText(1), "Bo");
    EXPECT_EQ(files->atEnd(1), true);
    // Reading on past the end gives the same error each time, as text or as a number.
    EXPECT_EQ(errorNumber(files->inputText(1)), fileError::inputPastEnd);
    EXPECT_EQ(errorNumber(files->inputNumber(1)), fileError::inputPastEnd);
}

TEST(NumberText, WrittenLikeBasic)
{
    // By default a number gets at most seven digits. 1234567 fits, while 12345678 needs eight and
    // is rounded to 1.234568E+07. Small values follow suit: 1e-7 fits in seven decimals, but
    // 1.5e-7 would need eight and takes an exponent.
    const std::pair<double, std::string> cases[] = {
        { 0, "0" }, { 5, "5" }, { -3, "-3" }, { 0.5, ".5" }, { -0.25, "-.25" },
        { 1e7, "1E+07" }, { 1234567, "1234567" }, { 12345678, "1.234568E+07" },
        { 123.456, "123.456" }, { 1.0 / 3, ".3333333" }, { 2.0 / 3, ".6666667" },
        { 1e-7, ".0000001" }, { 1.5e-7, "1.5E-07" }, { -1e20, "-1E+20" }, { 0.1, ".1" },
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(writeNumberText(value), text) << value;
    // With false the text carries double precision: more digits, and D in place of E before the
    // exponent.
    EXPECT_EQ(writeNumberText(0.1, false), ".1");
    EXPECT_EQ(writeNumberText(1.0 / 3, false), ".3333333333333333");
    EXPECT_EQ(writeNumberText(1e20, false), "1D+20");
}

TEST_F(FilesTest, ItemsAreSplitAsInputReadsThem)
{
    // Blanks around an item go, those inside it stay, and a comma in quotes does not split. In the
    // third case the comma after the line end closes an empty item, but nothing follows that last
    // comma, so there are four items and not five.
    const std::pair<std::string_view, std::vector<std::string>> cases[] = {
        { "  \"a, b\" , c d  ,5\r\n", { "a, b", "c d", "5" } },
        { "x\ry\nz\r\n\r\n", { "x", "y", "z" } },          // CR, LF and CR LF end lines
        { "a,,b\r\n,", { "a", "", "b", "" } },             // empty items between commas
        { "a,\r\nb", { "a", "b" } },                       // line ends before an item are skipped
        { "\"ab\"cd,e", { "ab", "e" } },                   // text after the closing quote is dropped
        { "\"open\r\nnext", { "open", "next" } },          // a damaged line ends at its line end
        { "a\x1A" "b,c", { "a" } },                        // Ctrl+Z ends the data
        { "", {} },
    };
    for (const auto& [text, expected] : cases) {
        spit(home / "items.txt", text);
        EXPECT_EQ(items("items.txt"), expected) << text;
    }

    // Read as numbers, a blank separates items too, so 12 34 is two. &HFF is hexadecimal 255, and
    // both the blank item and the x read as 0.
    spit(home / "numbers.txt", "12 34,-.5 , 1E3,&HFF, ,x\r\n7");
    ASSERT_TRUE(files->open(1, "numbers.txt", OpenMode::Input));
    for (double expected : { 12.0, 34.0, -0.5, 1000.0, 255.0, 0.0, 0.0, 7.0 })
        EXPECT_EQ(files->inputNumber(1), expected);
    EXPECT_EQ(errorNumber(files->inputNumber(1)), fileError::inputPastEnd);
    // The length counts the bytes on disk: 24 on the first line, its CR LF, and the 7.
    EXPECT_EQ(files->length(1), 27);
    files->close(1);

    spit(home / "lines.txt", "first, line\r\n\r\n  third\n");
    ASSERT_TRUE(files->open(1, "lines.txt", OpenMode::Input));
    // Whole lines keep their commas and leading blanks, and an empty line counts as a line. The
    // last LF does not start another one.
    for (std::string expected : { "first, line", "", "  third" })
        EXPECT_EQ(files->lineInput(1), expected);
    EXPECT_EQ(errorNumber(files->lineInput(1)), fileError::inputPastEnd);
}

TEST_F(FilesTest, CurrentDriveReadsDeliveredFilesButWritesOnlyTheLearnerDirectory)
{
    spit(data / "WORDLSTQ.TXT", "2,24\r\n");
    EXPECT_TRUE(files->exists("wordlstq.txt"));
    // For reading, the answer is the path on disk with its own case. For writing, it is the
    // learner directory with the name as asked, since nothing there matches yet.
    EXPECT_EQ(files->resolveForRead("wordlstq.txt"), (data / "WORDLSTQ.TXT").string());
    EXPECT_EQ(files->resolveForWrite("wordlstq.txt"), (home / "wordlstq.txt").string());
    EXPECT_EQ(items("WordLstQ.txt"), (std::vector<std::string> { "2", "24" }));

    // The delivered file cannot be deleted or renamed; writing makes the
    // learner's own file, which is read from then on.
    EXPECT_EQ(errorNumber(files->remove("wordlstq.txt")), fileError::permissionDenied);
    EXPECT_EQ(errorNumber(files->rename("wordlstq.txt", "other.txt")), fileError::permissionDenied);
    // From here two files answer to one name, and the learner's hides the delivered one until it
    // is removed.
    ASSERT_TRUE(files->open(1, "wordlstq.txt", OpenMode::Output));
    ASSERT_TRUE(files->writeRaw(1, "mine"));
    files->close(1);
    EXPECT_EQ(items("WORDLSTQ.TXT"), (std::vector<std::string> { "mine" }));
    EXPECT_EQ(slurp(data / "WORDLSTQ.TXT"), "2,24\r\n");

    // Deleting the learner's file uncovers the delivered one again.
    ASSERT_TRUE(files->remove("WORDLSTQ.txt"));
    EXPECT_EQ(items("wordlstq.txt"), (std::vector<std::string> { "2", "24" }));

    // Appending to a delivered file appends to a learner copy.
    ASSERT_TRUE(files->open(1, "wordlstq.txt", OpenMode::Append));
    ASSERT_TRUE(files->writeRaw(1, "more"));
    files->close(1);
    // The copy has the delivered bytes first, then the appended ones; the delivered file itself
    // stays as it was.
    EXPECT_EQ(slurp(home / "wordlstq.txt"), "2,24\r\nmore");
    EXPECT_EQ(slurp(data / "WORDLSTQ.TXT"), "2,24\r\n");
}

TEST_F(FilesTest, NamesMatchWithoutRegardToCase)
{
    spit(home / "QDCOADIR.QDD", "old");
    ASSERT_TRUE(files->open(1, "qdcoadir.qdd", OpenMode::Output));
    ASSERT_TRUE(files->writeRaw(1, "new"));
    files->close(1);
    // There is still one file, under its old spelling, with the new contents.
    EXPECT_EQ(entries(home), std::vector<std::string> { "QDCOADIR.QDD" });
    EXPECT_EQ(slurp(home / "QDCOADIR.QDD"), "new");

    // A new file takes the name as given.
    ASSERT_TRUE(files->open(1, "qdTempd.qdd", OpenMode::Output));
    files->close(1);
    EXPECT_EQ(entries(home), (std::vector<std::string> { "QDCOADIR.QDD", "qdTempd.qdd" }));
}

TEST_F(FilesTest, DriveLetters)
{
    spit(driveB / "Roster.Qdd", "on b");
    EXPECT_EQ(items("b:ROSTER.QDD"), std::vector<std::string> { "on b" });
    EXPECT_EQ(items("B:roster.qdd"), std::vector<std::string> { "on b" });
    // B: has this file, but a name is looked up only on its own drive or, for delivered files, in
    // the installed data.
    EXPECT_FALSE(files->exists("a:roster.qdd"));
    EXPECT_FALSE(files->exists("roster.qdd"));

    ASSERT_TRUE(files->open(1, "a:new.qdd", OpenMode::Output));
    files->close(1);
    EXPECT_EQ(entries(driveA), std::vector<std::string> { "new.qdd" });

    struct Case {
        std::string_view name;
        int error;
    };
    // Callers can tell these failures apart by number: no disk, no directory, or no such file on a
    // drive that works.
    const Case cases[] = {
        { "c:roster.qdd", fileError::diskNotReady }, // no disk in C:
        { "d:roster.qdd", fileError::pathNotFound }, // its directory is gone
        { "a:roster.qdd", fileError::fileNotFound },
        { "roster.qdd", fileError::fileNotFound },
    };
    for (const auto& [name, error] : cases) {
        EXPECT_EQ(errorNumber(files->open(1, name, OpenMode::Input)), error) << name;
        EXPECT_EQ(errorNumber(files->resolveForRead(name)), error) << name;
    }
    // Opening to write or for random access reports the same drive errors as reading does.
    EXPECT_EQ(errorNumber(files->open(1, "c:x", OpenMode::Output)), fileError::diskNotReady);
    EXPECT_EQ(errorNumber(files->open(1, "d:x", OpenMode::Random)), fileError::pathNotFound);
}

// A failing operation keeps what the system said and the path it said it
// of, beside the number the screens show.
TEST_F(FilesTest, AnErrorKeepsTheSystemsCauseAndThePath)
{
    fs::create_directory(home / "dir.qdd");
    spit(home / "one.qdd", "1");
    struct Case {
        const char* what;
        // The call is held in a function, so it runs when its case is reached and not while the
        // table is built.
        std::function<FileStatus()> operation;
        int number;
        int cause;
        fs::path path;
    };
    // The path is the full one the operation came to, or the drive's directory when that is what
    // is missing, and stays empty for a refused name. A cause of 0 means that no system error
    // number goes with the failure.
    const Case cases[] = {
        { "a missing file read", [&] { return files->open(1, "missing.qdd", OpenMode::Input); }, fileError::fileNotFound, ENOENT, home / "missing.qdd" },
        { "a missing file deleted", [&] { return files->remove("missing.qdd"); }, fileError::fileNotFound, ENOENT, home / "missing.qdd" },
        { "a directory written", [&] { return files->open(1, "dir.qdd", OpenMode::Output); }, fileError::permissionDenied, EISDIR, home / "dir.qdd" },
        { "a drive whose directory is gone", [&] { return files->open(1, "d:x.qdd", OpenMode::Output); }, fileError::pathNotFound, 0, root / "gone" },
        { "a bad file name", [&] { return files->open(1, "a*b", OpenMode::Input); }, fileError::badFileName, 0, "" },
        { "an item past the end", [&]() -> FileStatus {
             // The file holds one item, so the first read must succeed and the second must fail.
             QD_TRY(files->open(1, "one.qdd", OpenMode::Input));
             QD_TRY(files->inputText(1));
             QD_TRY(files->inputText(1));
             return {};
         },
            fileError::inputPastEnd, 0, home / "one.qdd" },
    };
    for (const Case& c : cases) {
        FileStatus result = c.operation();
        // Some cases fail with the file still open. Closing it here leaves number 1 free for the
        // next case, and does nothing when it is already closed.
        files->close(1);
        ASSERT_FALSE(result) << c.what;
        EXPECT_EQ(result.error().number, c.number) << c.what;
        EXPECT_EQ(result.error().osErrno, c.cause) << c.what;
        EXPECT_EQ(result.error().path, c.path.string()) << c.what;
    }
}

TEST_F(FilesTest, AReadOnlyDirectoryRefusesWritesWithItsCause)
{
    spit(home / "qdcoadir.qdd", "old roster");
    // mkdtemp gives access to the owner alone; the added bit lets other users pass through root to
    // what lies below.
    fs::permissions(root, fs::perms::owner_all | fs::perms::others_exec);
    // Without the write bit, no entry can be made, renamed or deleted in the directory, though its
    // files can still be read.
    fs::permissions(home, fs::perms::owner_read | fs::perms::owner_exec);
    whereModesBind(home, [&] {
        FileStatus opened = files->open(1, "new.qdd", OpenMode::Output);
        // A failed ASSERT returns from the lambda only, so the check of the old roster below still
        // runs.
        ASSERT_FALSE(opened);
        EXPECT_EQ(opened.error().number, fileError::permissionDenied);
        EXPECT_EQ(opened.error().osErrno, EACCES);
        EXPECT_EQ(opened.error().path, (home / "new.qdd").string());
        FileStatus replaced = files->replaceFile("qdcoadir.qdd", "new roster");
        ASSERT_FALSE(replaced);
        EXPECT_EQ(replaced.error().number, fileError::permissionDenied);
        EXPECT_EQ(replaced.error().osErrno, EACCES);
        // The path names the temporary file: a replacement is first written beside the old file,
        // and here fails before the old one is touched.
        EXPECT_EQ(replaced.error().path, (home / "qdcoadir.qdd.tmp").string());
    });
    EXPECT_EQ(slurp(home / "qdcoadir.qdd"), "old roster");
}

// A delivered file that a drive does not hold is read from the installed
// data, whatever the drive (one of its own comes first); a random-access
// open makes nothing on the drive until it is written.
TEST_F(FilesTest, DeliveredFilesOnEveryDrive)
{
    spit(data / "QUILLDK.HLP", "delivered");
    // The four names cover a drive without the file, a drive with no disk, one whose directory is
    // gone, and the current drive.
    for (std::string_view name : { "b:quilldk.hlp", "c:QUILLDK.HLP", "d:quilldk.hlp", "quilldk.hlp" }) {
        EXPECT_EQ(items(name), std::vector<std::string> { "delivered" }) << name;
        ASSERT_TRUE(files->open(2, name, OpenMode::Random)) << name;
        // A record comes back at its full length, padded after the data, so only the first nine
        // characters are compared.
        EXPECT_EQ(files->getRecord(2, 1).value().substr(0, 9), "delivered") << name;
        files->close(2);
    }
    EXPECT_EQ(entries(driveB), std::vector<std::string> {});
    EXPECT_EQ(entries(home), std::vector<std::string> {});
    // The drive's own copy now wins, though its case differs from the delivered file's and from
    // the name asked for.
    spit(driveB / "quilldk.hlp", "own");
    EXPECT_EQ(items("b:QUILLDK.HLP"), std::vector<std::string> { "own" });
    EXPECT_EQ(slurp(data / "QUILLDK.HLP"), "delivered");
}

TEST_F(FilesTest, UnsafeNamesAreBadFileNames)
{
    // The file lies one level above the learner directory, where "../secret" would lead if it were
    // followed.
    spit(root / "secret", "x");
    // The name with a zero byte needs its length of 3 spelled out, or the view would end after the
    // x. Letters beyond D and digits are no drives.
    const std::string_view names[] = {
        "", "../secret", "..", ".", ".hidden", "a/b", "/etc/passwd", "a\\b", std::string_view("x\0y", 3),
        "a:", "a:../secret", "b:/secret", "e:file", "1:file", "two words", "tab\tname", "what?", "*.qdd",
        "\x80name", "c:d:x", "con:",
    };
    for (std::string_view name : names) {
        EXPECT_EQ(errorNumber(files->open(1, name, OpenMode::Output)), fileError::badFileName) << name;
        EXPECT_EQ(errorNumber(files->open(1, name, OpenMode::Input)), fileError::badFileName) << name;
        EXPECT_EQ(errorNumber(files->remove(name)), fileError::badFileName) << name;
        // There is no file x, so getting this error and not fileNotFound shows that both names are
        // checked before the source is looked for.
        EXPECT_EQ(errorNumber(files->rename("x", name)), fileError::badFileName) << name;
        EXPECT_EQ(errorNumber(files->resolveForWrite(name)), fileError::badFileName) << name;
        // exists has no error to give, so a bad name is simply not there.
        EXPECT_FALSE(files->exists(name)) << name;
    }
    // Neither the opens for output nor the other calls may leave anything behind.
    EXPECT_EQ(entries(home), std::vector<std::string> {});
    EXPECT_EQ(slurp(root / "secret"), "x");
}

TEST_F(FilesTest, LearnerDirectoryIsMadePrivateOnFirstWrite)
{
    // Neither this directory nor its parent exists yet.
    fs::path learner = root / "xdg" / "quilldeck";
    DriveConfig config;
    config.learnerDir = learner.string();
    config.installedDataDir = data.string();
    Files fresh(config, printer);
    EXPECT_FALSE(fresh.exists("qdcoadir.qdd"));
    EXPECT_EQ(errorNumber(fresh.open(1, "qdcoadir.qdd", OpenMode::Input)), fileError::fileNotFound);
    // Looking for a file and failing to read one must not create the directory; only the open for
    // output below does.
    EXPECT_FALSE(fs::exists(learner));

    ASSERT_TRUE(fresh.open(1, "qdcoadir.qdd", OpenMode::Output));
    fresh.close(1);
    struct stat st {};
    ASSERT_EQ(::stat(learner.c_str(), &st), 0);
    // The learner's files are for their owner alone, so group and others get no permission bits.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(fresh.exists("QDCOADIR.QDD"));
}

TEST(Drives, FromEnvironment)
{
    // These hold for the whole test, while the settings in the inner blocks are undone at each
    // closing brace.
    EnvSetting a("QUILLDECK_DRIVE_A", "/media/floppy");
    EnvSetting c("QUILLDECK_DRIVE_C", std::nullopt);
    EnvSetting dataDir("QUILLDECK_DATA_DIR", std::nullopt);
    EnvSetting homeDir("HOME", "/home/ann");
    {
        EnvSetting quilldeck("QUILLDECK_HOME", "/srv/typing");
        EnvSetting xdg("XDG_DATA_HOME", "/home/ann/data");
        DriveConfig drives = drivesFromEnvironment();
        // QUILLDECK_HOME is used as it stands, ahead of XDG_DATA_HOME. Without it, XDG_DATA_HOME
        // counts, with "quilldeck" added, and last comes HOME.
        EXPECT_EQ(drives.learnerDir, "/srv/typing");
        // The build tree's copy beside the running test program.
        EXPECT_TRUE(fs::exists(fs::path(drives.installedDataDir) / "QUILLDK.HLP")) << drives.installedDataDir;
        EXPECT_EQ(drives.driveDirs[0], "/media/floppy");
        // A drive with no variable gets an empty directory name, which the file layer treats as a
        // drive with no disk.
        EXPECT_EQ(drives.driveDirs[2], "");
    }
    EnvSetting quilldeck("QUILLDECK_HOME", std::nullopt);
    {
        EnvSetting xdg("XDG_DATA_HOME", "/home/ann/data");
        // The directory must exist for the setting to be taken, and the temporary one does. This
        // string hides the outer setting of the same name within the block.
        const std::string dataDir = fs::temp_directory_path().string();
        EnvSetting installed("QUILLDECK_DATA_DIR", dataDir);
        EXPECT_EQ(drivesFromEnvironment().learnerDir, "/home/ann/data/quilldeck");
        EXPECT_EQ(drivesFromEnvironment().installedDataDir, dataDir);
    }
    EnvSetting xdg("XDG_DATA_HOME", std::nullopt);
    EXPECT_EQ(drivesFromEnvironment().learnerDir, "/home/ann/.local/share/quilldeck");
}

// The data directory of an installed tree, a build tree, both or neither,
// seen from the running program's directory.
TEST(Drives, DataDirectoryFoundBesideTheProgram)
{
    fs::path root = temporaryDirectory("data-dir-test");
    fs::path program = root / "prefix" / "libexec" / "quilldeck";
    // The relative steps are folded as text, so the directories need not exist yet.
    fs::path installed = (program / QUILLDECK_DATA_FROM_PROGRAM).lexically_normal();
    fs::path built = (program / QUILLDECK_BUILD_DATA_FROM_PROGRAM).lexically_normal();
    // Besides standing for the program's place, this directory serves as the existing one in the
    // case where the setting wins.
    fs::create_directories(program);
    struct Case {
        const char* name;
        bool installedThere, builtThere;
        std::string setting;
        fs::path expected;
    };
    const Case cases[] = {
        { "neither: no delivered files", false, false, "", "" },
        { "a build tree", false, true, "", built },
        { "an installed tree wins over a build tree", true, true, "", installed },
        { "the setting wins", true, true, program.string(), program },
        { "a setting naming a missing directory: no delivered files", true, true, (root / "gone").string(), "" },
        { "a setting naming a file: no delivered files", true, true, (root / "a-file").string(), "" },
    };
    // The stream closes at the end of the statement, so the file is on disk before the cases run.
    std::ofstream(root / "a-file") << "data\n";
    for (const Case& c : cases) {
        // Each case starts with neither tree and makes the ones it needs. The last two show that a
        // bad setting does not fall back to a tree that is there.
        fs::remove_all(installed);
        fs::remove_all(built);
        if (c.installedThere)
            fs::create_directories(installed);
        if (c.builtThere)
            fs::create_directories(built);
        EXPECT_EQ(dataDirectoryFor(c.setting, program.string()), c.expected.string()) << c.name;
    }
    fs::remove_all(root);
}

TEST_F(FilesTest, FileNumbersAndModes)
{
    spit(home / "in.txt", "1,2");
    // File numbers run from 1 to 5, so 0 and 6 are the nearest ones refused.
    EXPECT_EQ(errorNumber(files->open(0, "in.txt", OpenMode::Input)), fileError::badFileNumber);
    EXPECT_EQ(errorNumber(files->open(6, "in.txt", OpenMode::Input)), fileError::badFileNumber);
    EXPECT_EQ(errorNumber(files->inputText(3)), fileError::badFileNumber);
    // A failed open leaves its number free, which the open of number 1 just below relies on.
    EXPECT_EQ(errorNumber(files->open(1, "missing.txt", OpenMode::Input)), fileError::fileNotFound);

    ASSERT_TRUE(files->open(1, "in.txt", OpenMode::Input));
    EXPECT_EQ(errorNumber(files->open(1, "in.txt", OpenMode::Input)), fileError::fileAlreadyOpen);
    EXPECT_TRUE(files->open(2, "IN.TXT", OpenMode::Input)); // input under two numbers is allowed
    // A file being read may not be opened for output or deleted until it is closed; only further
    // reading is allowed.
    EXPECT_EQ(errorNumber(files->open(3, "in.txt", OpenMode::Output)), fileError::fileAlreadyOpen);
    EXPECT_EQ(errorNumber(files->remove("in.txt")), fileError::fileAlreadyOpen);
    EXPECT_EQ(errorNumber(files->writeRaw(1, "x")), fileError::badFileMode);
    EXPECT_EQ(errorNumber(files->getRecord(1, 1)), fileError::badFileMode);
    files->closeAll();
    EXPECT_FALSE(files->isOpen(1));

    ASSERT_TRUE(files->open(4, "out.txt", OpenMode::Output));
    EXPECT_EQ(errorNumber(files->inputText(4)), fileError::badFileMode);
    // A file being written is closed to readers too, and the other case does not get round that.
    EXPECT_EQ(errorNumber(files->open(5, "OUT.txt", OpenMode::Input)), fileError::fileAlreadyOpen);
    files->close(4);
    files->close(4); // closing a closed file does nothing
}

TEST_F(FilesTest, RunningOutOfDescriptorsIsTooManyFiles)
{
    spit(home / "in.txt", "1");
    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    // Allow no descriptor above those already in use.
    int lowestFree = ::dup(0);
    // dup returned the lowest free descriptor, so every lower one is in use.
    ASSERT_GE(lowestFree, 0);
    ::close(lowestFree);
    rlimit tight = saved;
    // The limit is one above the highest descriptor allowed. With 0 to 2 in use, dup gives 3, and
    // a limit of 3 leaves nothing to open.
    tight.rlim_cur = static_cast<rlim_t>(lowestFree);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    // The three results are kept and checked after the old limit is back, so that the checks
    // themselves do not run short of descriptors.
    auto input = files->open(1, "in.txt", OpenMode::Input);
    auto otherCase = files->open(2, "IN.TXT", OpenMode::Input); // the directory must be read
    auto output = files->open(3, "new.txt", OpenMode::Output);
    ::setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_EQ(errorNumber(input), fileError::tooManyFiles);
    EXPECT_EQ(errorNumber(otherCase), fileError::tooManyFiles);
    EXPECT_EQ(errorNumber(output), fileError::tooManyFiles);
}

TEST_F(FilesTest, RandomRecordsAreReadByNumber)
{
    // Opening a missing file for random access succeeds, and it has no length yet.
    ASSERT_TRUE(files->open(1, "qd1205an.qdc", OpenMode::Random));
    EXPECT_EQ(files->length(1), 0);
    // Records are counted from 1.
    EXPECT_EQ(errorNumber(files->getRecord(1, 0)), fileError::badRecordNumber);
    files->close(1);

    // 3 + 253 bytes fill two records of 128 and the z's a third, 384 in all.
    spit(home / "qd1205an.qdc", "Ann" + std::string(253, '\0') + std::string(128, 'z'));
    ASSERT_TRUE(files->open(1, "QD1205AN.QDC", OpenMode::Random));
    EXPECT_EQ(files->length(1), 384);
    EXPECT_EQ(files->getRecord(1, 1), "Ann" + std::string(125, '\0'));
    EXPECT_EQ(files->getRecord(1, 2), std::string(128, '\0'));
    EXPECT_EQ(files->atEnd(1), false);
    EXPECT_EQ(files->getRecord(1, 3), std::string(128, 'z'));
    // A record past the end is not an error: it reads as zero bytes, and only atEnd tells.
    EXPECT_EQ(files->getRecord(1, 9), std::string(128, '\0')); // beyond the end
    EXPECT_EQ(files->atEnd(1), true);
    files->close(1);

    // The same file in 16-byte records.
    ASSERT_TRUE(files->open(2, "qd1205an.qdc", OpenMode::Random, 16));
    EXPECT_EQ(files->getRecord(2, 1), "Ann" + std::string(13, '\0'));
    // Record 17 starts at byte 16 x 16 = 256, where the z's begin.
    EXPECT_EQ(files->getRecord(2, 17), std::string(16, 'z'));
    files->close(2);
}

TEST_F(FilesTest, RandomAccessToADeliveredFileReadsItInPlace)
{
    std::string help(300, 'h');
    spit(data / "QUILLDK.HLP", help);
    ASSERT_TRUE(files->open(2, "quilldk.hlp", OpenMode::Random));
    EXPECT_EQ(files->length(2), 300);
    // Of the 300 bytes, 256 lie in the first two records, so the third has 44 and is filled up
    // with 84 zeros.
    EXPECT_EQ(files->getRecord(2, 3), std::string(44, 'h') + std::string(84, '\0'));
    // Going back to an earlier record works after a short one.
    EXPECT_EQ(files->getRecord(2, 2), std::string(128, 'h'));
    files->close(2);
    EXPECT_EQ(entries(home), std::vector<std::string> {});
    EXPECT_EQ(slurp(data / "QUILLDK.HLP"), help);
}

TEST_F(FilesTest, RosterRewriteThroughTheTemporaryFile)
{
    spit(home / "QDCOADIR.QDD", "old");
    ASSERT_TRUE(files->open(1, "qdtempd.qdd", OpenMode::Output));
    ASSERT_TRUE(files->writeFields(1, { std::int16_t { 0 }, std::int16_t { 1 } }));
    files->close(1);
    // A rename never replaces a file, not even when both names are the same.
    EXPECT_EQ(errorNumber(files->rename("qdtempd.qdd", "qdcoadir.qdd")), fileError::fileAlreadyExists);
    EXPECT_EQ(errorNumber(files->rename("qdtempd.qdd", "qdtempd.qdd")), fileError::fileAlreadyExists);
    EXPECT_EQ(errorNumber(files->rename("a:qdtempd.qdd", "qdcoadir.qdd")), 74); // across drives
    // So the old roster must be removed before the temporary file can take its name.
    ASSERT_TRUE(files->remove("qdcoadir.qdd"));
    EXPECT_EQ(errorNumber(files->remove("qdcoadir.qdd")), fileError::fileNotFound);
    ASSERT_TRUE(files->rename("qdtempd.qdd", "qdcoadir.qdd"));
    EXPECT_EQ(entries(home), std::vector<std::string> { "qdcoadir.qdd" });
    EXPECT_EQ(slurp(home / "qdcoadir.qdd"), "0,1\r\n");
    EXPECT_EQ(errorNumber(files->rename("qdtempd.qdd", "x.qdd")), fileError::fileNotFound);
    // Unlike the rename of a name to itself above, a new spelling of the same file is carried out.
    ASSERT_TRUE(files->rename("qdcoadir.qdd", "QDCOADIR.QDD")); // only the case changes
    EXPECT_EQ(entries(home), std::vector<std::string> { "QDCOADIR.QDD" });
}

TEST_F(FilesTest, Lpt1GoesToThePrinter)
{
    ASSERT_TRUE(files->open(5, "lpt1:", OpenMode::Output));
    EXPECT_TRUE(printer.isOpen);
    ASSERT_TRUE(files->writeRaw(5, "\xC9\xCD\xBB\r\n"));
    // Fields take the same form on the printer as on disk, after the raw bytes and in the order
    // written.
    ASSERT_TRUE(files->writeFields(5, { std::string("a"), std::int16_t { 7 } }));
    files->close(5);
    EXPECT_FALSE(printer.isOpen);
    EXPECT_EQ(printer.bytes, "\xC9\xCD\xBB\r\n\"a\",7\r\n");
    // The name stands for the printer, so no file is made for it.
    EXPECT_EQ(entries(home), std::vector<std::string> {});

    EXPECT_EQ(errorNumber(files->open(5, "LPT1:", OpenMode::Input)), fileError::badFileMode);
    printer.failWith = fileError::deviceIo;
    EXPECT_EQ(errorNumber(files->open(5, "LPT1:", OpenMode::Output)), fileError::deviceIo);
    // When the printer cannot be opened, the file number stays free.
    EXPECT_FALSE(files->isOpen(5));
}

class DevicePrinterTest : public ::testing::Test {
protected:
    DevicePrinterTest()
        : root(temporaryDirectory("printer-test"))
    {
    }
    ~DevicePrinterTest() override { fs::remove_all(root); }

    // A stand-in for lp in its own directory, running `script`.
    std::string fakeSpooler(std::string_view script)
    {
        // The script has a directory to itself, so it can leave its output there.
        fs::path dir = root / "bin";
        fs::create_directories(dir);
        spit(dir / "lp", "#!/bin/sh\n" + std::string(script) + "\n");
        fs::permissions(dir / "lp", fs::perms::owner_all);
        // The result is a search path whose first entry does not exist, so finding lp means going
        // on past it.
        return "/nonexistent:" + dir.string();
    }

    fs::path root;
};

TEST_F(DevicePrinterTest, DeviceFileReceivesRawBytesAppended)
{
    fs::path device = root / "printer.out";
    EnvSetting setting("QUILLDECK_PRINTER", device.string());
    auto printer = printerFromEnvironment();
    // Each round opens and closes the device anew; a device file that was cut short on opening
    // would keep only the form feed.
    for (std::string_view bytes : { std::string_view("\xC9\xCD\r\n"), std::string_view("\f") }) {
        ASSERT_TRUE(printer->open());
        ASSERT_TRUE(printer->write(bytes));
        ASSERT_TRUE(printer->close());
    }
    EXPECT_EQ(slurp(device), "\xC9\xCD\r\n\f");

    // The device file's directory does not exist, so the failure shows at open and not at the
    // first write.
    auto missing = DevicePrinter::toDevice((root / "no" / "such").string());
    EXPECT_EQ(errorNumber(missing.open()), fileError::deviceIo);
}

TEST_F(DevicePrinterTest, SpoolerGetsUtf8)
{
    // The script saves its input beside itself, then prints a line on its own output as lp does.
    std::string path = fakeSpooler("cat > \"$(dirname \"$0\")/printed\"; echo request id is 1");
    auto printer = DevicePrinter::toSpooler(path);
    ASSERT_TRUE(printer.open());
    // The bytes are code page 437 box characters, which must arrive as UTF-8, while CR, LF and
    // form feed pass unchanged.
    ASSERT_TRUE(printer.write("\xC9\xCD\xBB\r\n"));
    ASSERT_TRUE(printer.write("\f\r\n"));
    // close waits for lp to end, so the file is complete when it is read below.
    ASSERT_TRUE(printer.close());
    EXPECT_EQ(slurp(root / "bin" / "printed"), "╔═╗\r\n\f\r\n");
}

TEST_F(DevicePrinterTest, SpoolerFailuresAreDeviceErrors)
{
    // No lp is on this path, which open itself reports.
    EXPECT_EQ(errorNumber(DevicePrinter::toSpooler((root / "empty").string()).open()), fileError::deviceIo);

    // lp that ends without reading: the write fails instead of the tutor
    // dying of SIGPIPE.
    auto quits = DevicePrinter::toSpooler(fakeSpooler("exit 0"));
    ASSERT_TRUE(quits.open());
    // A megabyte is more than a pipe holds by default, so the write cannot finish just by filling
    // the pipe, and it meets the closed end.
    EXPECT_EQ(errorNumber(quits.write(std::string(1 << 20, 'x'))), fileError::deviceIo);
    (void)quits.close();

    // This lp takes all its input and then fails, so the write succeeds and only close can learn
    // of the exit status.
    auto refuses = DevicePrinter::toSpooler(fakeSpooler("cat > /dev/null; exit 1"));
    ASSERT_TRUE(refuses.open());
    ASSERT_TRUE(refuses.write("text"));
    EXPECT_EQ(errorNumber(refuses.close()), fileError::deviceIo);
}

// A device that takes nothing: open and write give up within their bound
// (error 24), a pending signal ends the wait at once, and a reader that
// goes away is an error, not the end of the tutor.
TEST_F(DevicePrinterTest, ADeviceThatTakesNothingNeverHoldsTheTutor)
{
    constexpr std::int64_t bound = 200000;
    // The bound is in microseconds, 0.2 s here, and -1 means there is no wake pipe to watch.
    const PrinterWait quick { bound, -1 };
    // The steady clock is used since a change of the wall clock would spoil the measurement.
    auto elapsedSince = [](std::chrono::steady_clock::time_point start) {
        return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
    };
    fs::path fifo = root / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    // Nobody reads the FIFO.
    auto start = std::chrono::steady_clock::now();
    auto unread = DevicePrinter::toDevice(fifo.string(), quick);
    EXPECT_EQ(errorNumber(unread.open()), fileError::deviceTimeout);
    // The lower check shows that open waited its full bound for a reader. The upper one leaves ten
    // times the bound for a slow machine.
    EXPECT_GE(elapsedSince(start), bound);
    EXPECT_LT(elapsedSince(start), 10 * bound);

    // A reader that never reads: the pipe fills, then the write times out.
    int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    // A FIFO opened for reading without blocking succeeds at once, even with no writer, and that
    // lets the open below succeed.
    ASSERT_GE(reader, 0);
    auto stalled = DevicePrinter::toDevice(fifo.string(), quick);
    ASSERT_TRUE(stalled.open());
    start = std::chrono::steady_clock::now();
    EXPECT_EQ(errorNumber(stalled.write(std::string(1 << 20, 'x'))), fileError::deviceTimeout);
    EXPECT_LT(elapsedSince(start), 10 * bound);
    // The reader goes: the next write fails and the process lives on.
    ::close(reader);
    // Writing to a pipe with no reader raises SIGPIPE, which ends a process by default; here it
    // must come back as an error number.
    EXPECT_EQ(errorNumber(stalled.write("more")), fileError::deviceIo);
    EXPECT_TRUE(stalled.close());

    // A signal waiting in the wake pipe ends a long wait at once and is
    // left there for the program.
    int wake[2];
    ASSERT_EQ(::pipe(wake), 0);
    ASSERT_EQ(::write(wake[1], "\x0f", 1), 1);
    reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    // The bound is now 60 s, so a return within the 2 s checked below can only come from the wake
    // pipe.
    auto patient = DevicePrinter::toDevice(fifo.string(), { 60000000, wake[0] });
    ASSERT_TRUE(patient.open());
    start = std::chrono::steady_clock::now();
    // The result is the timeout error, though the time has not run out.
    EXPECT_EQ(errorNumber(patient.write(std::string(1 << 20, 'x'))), fileError::deviceTimeout);
    EXPECT_LT(elapsedSince(start), 10 * bound);
    char signal = 0;
    // The byte can still be read, so the wait only looked at the pipe and did not empty it.
    EXPECT_EQ(::read(wake[0], &signal, 1), 1);
    (void)patient.close();
    ::close(reader);
    ::close(wake[0]);
    ::close(wake[1]);

    // lp that never ends is ended.
    auto hangs = DevicePrinter::toSpooler(fakeSpooler("exec sleep 30"), quick);
    ASSERT_TRUE(hangs.open());
    start = std::chrono::steady_clock::now();
    // With nothing written, the wait for lp to end is what runs out, and close reports it.
    EXPECT_EQ(errorNumber(hangs.close()), fileError::deviceTimeout);
    EXPECT_LT(elapsedSince(start), 10 * bound);
}

} // namespace

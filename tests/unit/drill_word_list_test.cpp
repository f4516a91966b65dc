// Loading a word list: the counts, limits and words it holds, the files it
// refuses (problem 15), a read that fails (problem 13, then a new try), and
// a file that turns up after problem 7.
#include "tests/support/captured_printer.h"
#include "drill/drill.h"

#include "tests/support/headless_backend.h"
#include "common/os/printer.h"
#include "common/screen/screen_buffer.h"
#include "common/record/starting_values.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

namespace {

namespace fs = std::filesystem;

// The headless backend with a hook that runs when a key is taken, so a
// test can change the drives while the program waits.
class HookedBackend final : public Backend {
public:
    // Every call goes on to the wrapped backend, so scripted keys and time behave as usual; only
    // takeKey adds something.
    std::int64_t monotonicMicros() override { return inner.monotonicMicros(); }
    std::int64_t localWallMicros() override { return inner.localWallMicros(); }
    std::optional<RawKey> takeKey() override
    {
        // The key leaves the queue before the hook runs, so the hook still sees the screen of the
        // wait, and its file changes are in place before the caller gets the key. An empty take
        // runs no hook.
        auto key = inner.takeKey();
        if (key && onKey)
            onKey();
        return key;
    }
    bool waitKeyUntil(std::int64_t deadline) override { return inner.waitKeyUntil(deadline); }
    void sleepUntil(std::int64_t deadline) override { inner.sleepUntil(deadline); }
    void present(const ScreenBuffer& screen) override { inner.present(screen); }

    HeadlessBackend inner;
    std::function<void()> onKey;
};

struct WordListFixture {
    WordListFixture()
    {
        // mkdtemp writes the directory's name over the X's, so the pattern must be a writable
        // array.
        char pattern[] = "/tmp/quilldeck-words-XXXXXX";
        root = mkdtemp(pattern);
        fs::create_directories(root / "home");
        fs::create_directories(root / "data");
        fs::create_directories(root / "c");
        DriveConfig drives;
        drives.learnerDir = (root / "home").string();
        drives.installedDataDir = (root / "data").string();
        // Index 2 is drive C:; the other drive entries keep their defaults.
        drives.driveDirs[2] = (root / "c").string();
        files = std::make_unique<Files>(drives, printer);
        platform = std::make_unique<Platform>(backend, *files, printer);
        d = std::make_unique<drill::Drill>(record, *platform);
        record.specialKeys = buildSpecialKeys();
        record.enterTabKeys = std::string { '\r', '\t' };
        record.speedFactor = 1;
        record.screenWidth = 80;
        record.idleLimit = 20.0f;
        record.state = stages::lesson;
        record.lineRow = 12;
        record.messageRow = 14;
        // The letter matches the one before the dot in WORDLSTQ.TXT, the only list name these
        // tests write or expect.
        record.builtKeyboardLetter = "Q";
    }
    // This body runs before the members are destroyed, so the tree goes while files, platform and
    // d still exist.
    ~WordListFixture() { fs::remove_all(root); }

    // The temporary stream closes at the end of the statement, so the bytes can be read at once.
    // Binary mode keeps CR LF as given, and a file already there is replaced.
    void write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    std::string row(int n) const { return rowText(platform->console.buffer(), n); }

    fs::path root;
    HookedBackend backend;
    CapturedPrinter printer;
    std::unique_ptr<Files> files;
    std::unique_ptr<Platform> platform;
    SessionRecord record {};
    std::unique_ptr<drill::Drill> d;
};

// A word list file: W, X, the limits, the words.
std::string wordFile(int w, int x, const std::string& limits, const std::string& words)
{
    // The counts are written as given and not compared with the lists, so a caller can make a file
    // whose parts disagree.
    return std::to_string(w) + "\r\n" + std::to_string(x) + "\r\n" + limits + "\r\n" + words + "\r\n";
}

// Limits climb by one until they reach value and then stay there: limitsUpTo(5, 3) gives
// 1,2,3,3,3, and a value of 0 gives zeros throughout.
std::string limitsUpTo(int x, int value)
{
    std::string text;
    for (int k = 1; k <= x; ++k) {
        if (k > 1)
            text += ',';
        text += std::to_string(std::min(k, value));
    }
    return text;
}

TEST(DrillWordList, LoadsCountsLimitsAndWords)
{
    WordListFixture f;
    // Quoted and bare words are mixed here; both must come back without quotes.
    f.write(f.root / "data" / "WORDLSTQ.TXT", wordFile(3, 24, limitsUpTo(24, 3), "\"jf\",ja,\"fad\""));
    f.d->loadWordList();
    const drill::WordList& list = f.d->words();
    EXPECT_EQ(f.record.abortFlag, 0);
    EXPECT_TRUE(f.d->wordListFound());
    EXPECT_EQ(f.d->wordListName(), "WORDLSTQ.TXT");
    EXPECT_EQ(list.wordCount, 3);
    EXPECT_EQ(list.limit(0), 0);
    EXPECT_EQ(list.limit(2), 2);
    EXPECT_EQ(list.limit(24), 3);
    EXPECT_EQ(list.limit(25), 0); // limits past the file's read as 0
    EXPECT_EQ(list.word(1), "jf");
    EXPECT_EQ(list.word(3), "fad");
    EXPECT_EQ(list.word(4), "");
    // Number 1 must be free again after the load.
    EXPECT_FALSE(f.files->isOpen(1));
}

TEST(DrillWordList, CountsAndLimitsAreRoundedToIntegers)
{
    // 23.5 limits are 24 and 2.5 words are 3, halves away from zero.
    WordListFixture f;
    // One limit of 1.5 and 23 more make the 24 that 23.5 rounds to. The word count is the telling
    // value: rounding halves to even would turn 2.5 into 2 and lose "fad", while 23.5 and 1.5 give
    // 24 and 2 either way.
    f.write(f.root / "data" / "WORDLSTQ.TXT", "2.5\r\n23.5\r\n1.5," + limitsUpTo(23, 3) + "\r\njf,ja,fad\r\n");
    f.d->loadWordList();
    const drill::WordList& list = f.d->words();
    EXPECT_EQ(f.record.abortFlag, 0);
    EXPECT_EQ(list.limitCount, 24);
    EXPECT_EQ(list.wordCount, 3);
    EXPECT_EQ(list.limit(1), 2);
    EXPECT_EQ(list.word(3), "fad");
}

TEST(DrillWordList, AFileWithNoWordsLoads)
{
    WordListFixture f;
    // The words line is still there but empty, and all 24 limits are 0.
    f.write(f.root / "data" / "WORDLSTQ.TXT", wordFile(0, 24, limitsUpTo(24, 0), ""));
    f.d->loadWordList();
    EXPECT_EQ(f.record.abortFlag, 0);
    EXPECT_EQ(f.d->words().wordCount, 0);
}

TEST(DrillWordList, InvalidContentsEndTheLessonWithProblem15)
{
    struct Case {
        const char* name;
        std::string text;
    };
    std::string words800;
    // The loop runs to 801, so the text holds 801 words, as many as its case's count claims.
    for (int w = 1; w <= 801; ++w)
        words800 += (w > 1 ? ",a" : "a");
    // Counts and lists agree in every case, so the refusal comes from the contents and not from a
    // file that ends early. The fourth case puts 900 in place of the 24th limit.
    const Case cases[] = {
        { "23 limits", wordFile(1, 23, limitsUpTo(23, 1), "a") },
        { "37 limits", wordFile(1, 37, limitsUpTo(37, 1), "a") },
        { "801 words", wordFile(801, 24, limitsUpTo(24, 801), words800) },
        { "a limit beyond the tables", wordFile(1, 24, limitsUpTo(23, 1) + ",900", "a") },
        { "a word with a blank", wordFile(1, 24, limitsUpTo(24, 1), "\"a b\"") },
        { "empty words", wordFile(2, 24, limitsUpTo(24, 2), "\"\",\"\"") },
    };
    for (const Case& k : cases) {
        // A new fixture for each case keeps the flag, screen and key queue of one from reaching
        // the next.
        WordListFixture f;
        f.write(f.root / "data" / "WORDLSTQ.TXT", k.text);
        f.backend.inner.type("x");
        f.d->loadWordList();
        EXPECT_EQ(f.record.abortFlag, 1) << k.name;
        // This is the code the field editor gives for its quit key, though only an x was typed.
        EXPECT_EQ(f.record.keyCode, 9) << k.name;
        // The text is 38 characters, so 21 blanks on each side fill the 80 columns and the whole
        // row is compared.
        EXPECT_EQ(f.row(12), std::string(21, ' ') + "Problem 15. File WORDLSTQ.TXT contains" + std::string(21, ' ')) << k.name;
        EXPECT_EQ(f.row(14).substr(0, 43), std::string(21, ' ') + "  invalid information.") << k.name;
        EXPECT_FALSE(f.files->isOpen(1)) << k.name;
        // The x was taken, so the report did wait for a key.
        EXPECT_EQ(f.backend.inner.pendingKeys(), 0u) << k.name;
    }
}

TEST(DrillWordList, AFileThatEndsEarlyIsReportedAndReadAgain)
{
    WordListFixture f;
    fs::path file = f.root / "data" / "WORDLSTQ.TXT";
    // The count promises three words but only two follow.
    std::string truncated = "3\r\n24\r\n";
    truncated += limitsUpTo(24, 3);
    truncated += "\r\njf,ja\r\n";
    f.write(file, truncated);
    std::string report12, report13;
    // The hook runs as the x is taken: it copies the report off the screen, then puts a whole file
    // in place before the next try.
    f.backend.onKey = [&] {
        report12 = f.row(12);
        report13 = f.row(13);
        f.write(file, wordFile(3, 24, limitsUpTo(24, 3), "jf,ja,fad"));
    };
    f.backend.inner.type("x");
    f.d->loadWordList();
    EXPECT_EQ(report12.substr(0, 58), std::string(21, ' ') + "Problem 13. Disk I/O error on read or");
    // 62 is BASIC's number for input past end, which the missing third word causes.
    EXPECT_EQ(report13.substr(0, 54), std::string(21, ' ') + "  write. BASIC Error Message 62. ");
    EXPECT_EQ(f.record.abortFlag, 0);
    // Only the second version of the file has a third word, so this value proves the new read.
    EXPECT_EQ(f.d->words().word(3), "fad");
}

TEST(DrillWordList, AFileThatTurnsUpAfterProblem7IsFound)
{
    WordListFixture f;
    std::string report;
    f.backend.onKey = [&] {
        report = f.row(12);
        // The file appears on C: only, so the search after the key must look beyond the installed
        // data, where the other tests put it.
        f.write(f.root / "c" / "WORDLSTQ.TXT", wordFile(1, 24, limitsUpTo(24, 1), "jf"));
    };
    f.backend.inner.type("x");
    f.d->loadWordList();
    EXPECT_EQ(report.substr(0, 57), std::string(23, ' ') + "Problem 7. Can't find WORDLSTQ.TXT");
    EXPECT_EQ(f.record.abortFlag, 0);
    EXPECT_EQ(f.record.dataDrive.str(), "c:");
    EXPECT_EQ(f.d->words().word(1), "jf");
}

TEST(DrillWordList, AQuitAfterProblem7GivesUp)
{
    WordListFixture f;
    // Esc, y and Enter are the whole script. No list is ever written, so a further search would
    // fail too.
    f.backend.inner.key(keys::esc);
    f.backend.inner.type("y\r");
    f.d->loadWordList();
    EXPECT_EQ(f.record.abortFlag, 1);
    EXPECT_EQ(f.record.keyCode, 9);
    // The fixture started the record in the lesson stage, so the quit has changed it.
    EXPECT_EQ(f.record.state, stages::lessonLeft);
    EXPECT_FALSE(f.d->wordListFound());
}

} // namespace

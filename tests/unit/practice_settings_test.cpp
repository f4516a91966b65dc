// Checking a practice text before the tutor starts: each file a user may
// name, and the one reason given for those that cannot be practised.
#include "common/os/practice_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Takes the long text by value, so the shared chunk is copied and every case can start from it
// unchanged. The tail is a view with its own length, which lets "xx\0"s keep its NUL.
std::string joined(std::string a, std::string_view b)
{
    a.append(b);
    return a;
}

// Each test gets a directory of its own, named after the process id, so that test programs running
// side by side do not remove each other's files. Tests within one process reuse the name one after
// the other, since TearDown deletes the whole directory.
class PracticeTextCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("qd_practice_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string file(const std::string& name, const std::string& bytes)
    {
        fs::path path = dir / name;
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // the caller gets the path to read. Binary mode keeps line ends and stray bytes as given.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    fs::path dir;
};

TEST_F(PracticeTextCheck, GivesOneReasonForEachFileThatCannotBePractised)
{
    struct Case {
        const char* what;
        std::string bytes;
        // nullopt means that the text can be practised.
        std::optional<std::string> problem;
    };
    // A chunk of the reader is 64 KiB: faults on either side of its end
    // are found.
    const std::string chunk(64 * 1024 - 1, 'a');
    const Case cases[] = {
        { "a letter", "Dear Ann,\n\nthank you.\n", std::nullopt },
        { "one word", "word", std::nullopt },
        { "typographic UTF-8", "\xEF\xBB\xBF\xE2\x80\x9Cquoted\xE2\x80\x9D \xE2\x80\x94 caf\xC3\xA9", std::nullopt },
        { "a character across a chunk's end", joined(chunk, "\xC3\xA9"), std::nullopt },
        { "empty", "", "it is empty" },
        { "blanks only", " \n\t\r\n\xC2\xA0", "it holds no words, only blanks" },
        { "a NUL byte", "text\0more"s, "it holds NUL bytes (a binary file)" },
        { "a NUL past the first chunk", joined(chunk, "xx\0"s), "it holds NUL bytes (a binary file)" },
        { "Latin-1", "one\ntwo\ncaf\xE9\n", "it is not UTF-8 text (line 3)" },
        { "an overlong form", "\xC0\xAF", "it is not UTF-8 text (line 1)" },
        { "a surrogate", "\xED\xA0\x80", "it is not UTF-8 text (line 1)" },
        { "cut within a character", "ok \xE2\x80", "it is not UTF-8 text (line 1)" },
    };
    int n = 0;
    // The counter gives each case a file of its own, "0.txt", "1.txt" and so on.
    for (const Case& c : cases)
        EXPECT_EQ(practiceTextProblem(file(std::to_string(n++) + ".txt", c.bytes)), c.problem) << c.what;
}

TEST_F(PracticeTextCheck, MissingFilesDirectoriesAndDevicesAreRefused)
{
    EXPECT_EQ(practiceTextProblem((dir / "missing.txt").string()), "No such file or directory");
    EXPECT_EQ(practiceTextProblem(dir.string()), "it is a directory");
    EXPECT_EQ(practiceTextProblem("/dev/null"), "it is not a regular file");
    EXPECT_EQ(refusedTextLine("notes.txt", "it is empty"), "quilldeck: cannot practise the text 'notes.txt': it is empty");
}

TEST(TestMinutes, WholeMinutesFromOneToSixty)
{
    // Leading zeros are accepted ("07" is 7), but a sign, a blank, a unit or an exponent refuses
    // the whole text.
    for (auto [text, minutes] : std::initializer_list<std::pair<const char*, std::optional<int>>> {
             { "1", 1 }, { "60", 60 }, { "07", 7 }, { "0", std::nullopt }, { "61", std::nullopt }, { "", std::nullopt },
             { "-1", std::nullopt }, { "+5", std::nullopt }, { " 5", std::nullopt }, { "5m", std::nullopt },
             { "100", std::nullopt }, { "1e1", std::nullopt } })
        EXPECT_EQ(parseTestMinutes(text), minutes) << text;
}

} // namespace

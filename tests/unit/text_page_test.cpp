// Text pages read from 128-byte records and the marking of key names on
// the key line.
#include "tests/support/captured_printer.h"
#include "tests/support/headless_backend.h"
#include "common/platform/platform.h"
#include "common/os/printer.h"
#include "common/platform/program_context.h"
#include "common/viewers/text_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Screen {
    HeadlessBackend backend;
    CapturedPrinter printer;
    Files files { DriveConfig {}, printer };
    Platform platform { backend, files, printer };
    SessionRecord record {};
    ProgramContext c { record, platform };

    std::string row(int r) const
    {
        std::string text = rowText(platform.console.buffer(), r);
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }
};

// The records of an in-memory file; counts the records read.
RecordReader memoryRecords(const std::string& bytes, std::vector<std::int64_t>* read = nullptr)
{
    return [bytes, read](std::int64_t record) -> FileResult<std::string> {
        if (read)
            read->push_back(record);
        std::size_t start = static_cast<std::size_t>((record - 1) * 128);
        return start < bytes.size() ? bytes.substr(start, 128) : std::string();
    };
}

std::string numberedLine(int n, std::size_t width)
{
    std::string line = "line " + std::to_string(n) + " ";
    line.resize(width, static_cast<char>('a' + n % 26));
    return line;
}

} // namespace

TEST(TextPage, LinesCrossingRecordsPrintWhole)
{
    // A head of 100 bytes, then a page whose lines cross record boundaries;
    // line 1 ends with its CR as the last byte of record 1 (byte 128) and
    // its LF first in record 2; line 3 is wider than the screen.
    std::string file(100, 'x');
    std::vector<std::string> lines;
    lines.push_back(numberedLine(1, 27)); // bytes 101..127, CR at 128
    lines.push_back(numberedLine(2, 60));
    lines.push_back(numberedLine(3, 150));
    for (int n = 4; n <= 25; ++n)
        lines.push_back(numberedLine(n, static_cast<std::size_t>(10 + n * 3)));
    lines.back() = "F1 Back  F2 Book";
    for (const auto& line : lines)
        file += line + "\r\n";
    ASSERT_EQ(file[127], '\r');
    file += "text after the page";

    Screen s;
    std::vector<std::int64_t> read;
    auto last = showTextPage(s.c, memoryRecords(file, &read), 101);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(*last, "F1 Back  F2 Book");
    for (int r = 1; r <= 25; ++r)
        EXPECT_EQ(s.row(r), lines[static_cast<std::size_t>(r - 1)].substr(0, 79)) << "row " << r;
    // Records 1, 2, ... up to the one that holds the line feed of line 25.
    std::size_t lastLineFeed = file.find("text after") - 1;
    std::vector<std::int64_t> expected;
    for (std::int64_t r = 1; r <= static_cast<std::int64_t>(lastLineFeed / 128 + 1); ++r)
        expected.push_back(r);
    EXPECT_EQ(read, expected);
}

TEST(TextPage, PositionInsideARecordAndRealPositions)
{
    std::string file = "skip\r\n";
    for (int n = 1; n <= 25; ++n)
        file += "page line " + std::to_string(n) + "\r\n";
    Screen s;
    // Byte 7 is the first byte of "page line 1"; a real position is rounded.
    auto last = showTextPage(s.c, memoryRecords(file), 6.6);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(s.row(1), "page line 1");
    EXPECT_EQ(s.row(25), "page line 25");
}

TEST(TextPage, PagesStartingAtEveryPlaceOfARecord)
{
    // The page starts at byte `at`, the last of its record or the first.
    for (long at : { 128L, 129L, 256L, 257L, 384L }) {
        std::string file(static_cast<std::size_t>(at - 3), 's');
        file += "\r\n";
        for (int n = 1; n <= 25; ++n)
            file += "page line " + std::to_string(n) + "\r\n";
        Screen s;
        auto last = showTextPage(s.c, memoryRecords(file), static_cast<double>(at));
        ASSERT_TRUE(last.has_value()) << at;
        EXPECT_EQ(s.row(1), "page line 1") << at;
        EXPECT_EQ(s.row(25), "page line 25") << at;
    }
}

TEST(TextPage, EndOfFileBeforeTwentyFiveLinesEndsThePage)
{
    Screen s;
    auto last = showTextPage(s.c, memoryRecords("one\r\ntwo\r\nthree"), 1);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(s.row(1), "one");
    EXPECT_EQ(s.row(2), "two");
    EXPECT_EQ(s.row(3), "three");
    EXPECT_EQ(s.row(4), "");
    EXPECT_EQ(*last, "");
}

TEST(TextPage, ReadErrorsAndBadPositionsAreReturned)
{
    Screen s;
    auto failing = [](std::int64_t record) -> FileResult<std::string> {
        if (record == 1)
            return std::string(128, 'y');
        return std::unexpected(57);
    };
    auto last = showTextPage(s.c, failing, 1);
    ASSERT_FALSE(last.has_value());
    EXPECT_EQ(last.error().number, 57);

    auto none = showTextPage(s.c, memoryRecords("a\r\n"), 0);
    ASSERT_FALSE(none.has_value());
    EXPECT_EQ(none.error().number, 5);
}

TEST(MarkKeyNames, MarksTheFirstFWordAndEveryWordAfterTwoBlanks)
{
    struct Case {
        std::string line;
        std::string marked; // 'R' under each cell shown in reverse
    };
    const std::vector<Case> cases {
        { "F1 Help                     F2 Instructions                      F10 Continue",
          "RR                          RR                                   RRR" },
        // drill's key line, with its trailing blanks.
        { "F1 Help             F2 Instructions            ESC Quit                        ",
          "RR                  RR                         RRR" },
        // Before the first "F" nothing is marked; a single blank does not
        // start a key name.
        { "Esc  Quit  F1 Back to work  F2 Manual", "           RR               RR" },
        { "No key names here", "" },
        // The last word runs to the end of the line.
        { "F1 Help  ESC", "RR       RRR" },
        // A one-character word at the very end is not marked.
        { "F1 Help  X", "RR" },
    };
    for (const auto& each : cases) {
        Screen s;
        s.platform.console.locate(25, 1);
        s.platform.console.print(each.line);
        markKeyNames(s.c, each.line);
        std::string attributes = rowAttributes(s.platform.console.buffer(), 25);
        std::string expected = each.marked;
        for (char& ch : expected)
            ch = ch == 'R' ? 'R' : '.';
        expected.resize(80, '.');
        EXPECT_EQ(attributes, expected) << each.line;
        EXPECT_EQ(rowText(s.platform.console.buffer(), 25).substr(0, each.line.size()), each.line)
            << "the text stays";
        EXPECT_EQ(s.platform.console.buffer().colour, (Attribute { 7, 0, false })) << "normal colour after";
    }
}

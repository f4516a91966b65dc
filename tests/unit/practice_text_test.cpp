// A practice text: refilling into lines, folding typographic characters,
// and the characters each layout of the table refuses.
#include "drill/practice_text.h"

#include "common/keyboard/keyboard_layouts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace drill;

TypeableSet typeableOfLayout(std::string_view letter)
{
    SessionRecord r {};
    buildLayoutStrings(r, letter);
    return typeableOf(r.layoutUnshifted.view(), r.layoutShifted.view());
}

std::vector<std::string> linesOf(std::string text, int width, std::string_view layout = "Q")
{
    PracticeText practice(textInMemory(std::move(text)), typeableOfLayout(layout), width);
    std::vector<std::string> lines;
    while (std::optional<std::string> line = practice.nextLine())
        lines.push_back(*line);
    return lines;
}

using Lines = std::vector<std::string>;

TEST(PracticeText, RefillsWordsIntoLinesOfTheWidth)
{
    struct Case {
        const char* what;
        std::string text;
        int width;
        Lines lines;
    };
    const std::string x25(25, 'x');
    const Case cases[] = {
        { "breaks at a blank", "one two three four five six", 18, { "one two three four", "five six" } },
        { "a full line exactly", "abcd efgh", 9, { "abcd efgh" } },
        { "one over the width", "abcd efghi", 9, { "abcd", "efghi" } },
        { "the widest lesson line", std::string(60, 'a') + " b", 55, { std::string(55, 'a'), "aaaaa b" } },
        { "line ends inside a paragraph are blanks", "one\ntwo\nthree", 40, { "one two three" } },
        { "a blank line ends a paragraph", "one two\n\nthree", 40, { "one two", "three" } },
        { "runs of blank lines and blanks on them", "one\n\n  \t\n\nthree\n", 40, { "one", "three" } },
        { "tabs and runs of blanks are one blank", "  a\t\tb    c  ", 40, { "a b c" } },
        { "CR LF line ends", "a\r\nb\r\n\r\nc\r\n", 40, { "a b", "c" } },
        { "a very long word is cut", x25 + " end", 10, { "xxxxxxxxxx", "xxxxxxxxxx", "xxxxx end" } },
        { "a file of one word", "hello", 55, { "hello" } },
        { "an empty file", "", 55, {} },
        { "only blanks", " \n\t\n", 55, {} },
        { "a width of one", "ab c", 1, { "a", "b", "c" } },
        { "a fold cut with its word", "ab\u2026 c", 4, { "ab..", ". c" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(linesOf(c.text, c.width), c.lines) << c.what;
}

TEST(PracticeText, FoldsTypographicCharactersToKeys)
{
    struct Case {
        const char* text;
        const char* typed;
    };
    const Case cases[] = {
        { "\u201CQuoted\u201D and \u2018single\u2019", "\"Quoted\" and 'single'" },
        { "it\u2019s \u00ABfine\u00BB", "it's \"fine\"" },
        { "a\u2013b \u2014 c\u2212d e\u2010f", "a-b - c-d e-f" },
        { "wait\u2026 what", "wait... what" },
        { "no\u00A0break\u202Fnarrow\u2009thin", "no break narrow thin" },
        { "\uFEFFsoft\u00ADhyphen zero\u200Bwidth", "softhyphen zerowidth" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(linesOf(c.text, 55), Lines { c.typed }) << c.text;
}

// A line that would hold a character no key types is skipped, never shown.
TEST(PracticeText, SkipsLinesWithCharactersTheLayoutCannotType)
{
    EXPECT_EQ(linesOf("first line\n\ncaf\u00E9 au lait\n\nlast", 40), (Lines { "first line", "last" }));
    // Only the line that holds it goes: the paragraph's other lines stay.
    EXPECT_EQ(linesOf("aaa bbb \u4E2D ccc ddd", 7), (Lines { "aaa bbb", "ddd" }));
    // Bytes that are no UTF-8 character, read from a file changed since it
    // was checked, are refused as well.
    EXPECT_EQ(linesOf("good\n\nbad \xFF byte", 40), Lines { "good" });
}

TEST(PracticeText, NamesTheRefusedCharactersByLineAndColumn)
{
    auto source = textInMemory("ok\n\ncaf\u00E9\n\tna\u00EFve \u4E2D\n\x01");
    RefusedCharacters found = findRefusedCharacters(*source, typeableOfLayout("Q"), 2);
    EXPECT_EQ(found.count, 4);
    ASSERT_EQ(found.first.size(), 2u);
    EXPECT_EQ(found.first[0].codePoint, U'\u00E9');
    EXPECT_EQ(found.first[0].line, 3);
    EXPECT_EQ(found.first[0].column, 4);
    EXPECT_EQ(found.first[1].codePoint, U'\u00EF');
    EXPECT_EQ(found.first[1].line, 4);
    EXPECT_EQ(found.first[1].column, 4); // the tab is one column
    // The scan leaves the text at its beginning.
    PracticeText practice(std::move(source), typeableOfLayout("Q"), 40);
    EXPECT_EQ(practice.nextLine(), std::optional<std::string>("ok"));
}

// Every layout of the table types the printable ASCII characters and the
// folded marks, and none types a letter beyond them; a letter that names
// no layout has no key but the space bar.
TEST(PracticeText, RefusedCharactersComeFromTheLayoutTable)
{
    int layouts = 0;
    for (std::string_view layout : { "Q", "D", "C", "H", "W" }) {
        TypeableSet typeable = typeableOfLayout(layout);
        if (!typeable['a'])
            continue; // not a layout of this table
        ++layouts;
        for (char32_t c = 32; c < 127; ++c)
            EXPECT_NE(foldCharacter(c, typeable).kind, CharKind::refused) << layout << " " << static_cast<char>(c);
        for (char32_t c : { U'\u2019', U'\u201C', U'\u2014', U'\u2026' })
            EXPECT_EQ(foldCharacter(c, typeable).kind, CharKind::letters) << layout;
        for (char32_t c : { U'\u00E9', U'\u00DF', U'\u20AC', U'\u4E2D', U'\x01', U'\x7F' })
            EXPECT_EQ(foldCharacter(c, typeable).kind, CharKind::refused) << layout;
    }
    EXPECT_GE(layouts, 2);
    TypeableSet none = typeableOfLayout("Z");
    EXPECT_EQ(foldCharacter('a', none).kind, CharKind::refused);
    EXPECT_EQ(foldCharacter(' ', none).kind, CharKind::blank);
    // A layout without a key for a character refuses it, and the folds
    // that need it.
    TypeableSet noQuotes = typeableOf("abc", "ABC");
    EXPECT_EQ(foldCharacter('a', noQuotes).kind, CharKind::letters);
    EXPECT_EQ(foldCharacter('q', noQuotes).kind, CharKind::refused);
    EXPECT_EQ(foldCharacter(U'\u201C', noQuotes).kind, CharKind::refused);
    EXPECT_EQ(foldCharacter(' ', noQuotes).kind, CharKind::blank);
}

// Memory does not grow with the text: a text far larger than anything
// held is read through to its end, a line at a time.
TEST(PracticeText, ReadsALargeTextInBoundedMemory)
{
    class Endless final : public ByteSource {
    public:
        std::size_t read(char* into, std::size_t size) override
        {
            if (left_ == 0)
                return 0;
            std::size_t n = std::min(size, left_);
            for (std::size_t i = 0; i < n; ++i)
                into[i] = (given_ + i) % 8 == 7 ? ' ' : 'w';
            given_ += n;
            left_ -= n;
            return n;
        }
        bool rewind() override { return false; }

    private:
        std::size_t left_ = 8u << 20; // 8 MiB, far beyond the chunk read at a time
        std::size_t given_ = 0;
    };
    PracticeText practice(std::make_unique<Endless>(), typeableOfLayout("Q"), 55);
    long lines = 0;
    while (std::optional<std::string> line = practice.nextLine()) {
        ASSERT_LE(line->size(), 55u);
        ++lines;
    }
    // Seven words of seven letters fill a line of 55: 56 bytes a line.
    EXPECT_EQ(lines, ((8L << 20) + 55) / 56);
}

} // namespace

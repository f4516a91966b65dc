// Checks the delivered help, instruction and document files against what the
// viewers rely on: index heads whose positions start lines, screens of 25
// CR LF lines, key lines whose key names the reverse-video marking finds,
// room for the typed page answer, and a printer file of whole records.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int screenRows = 25;
constexpr std::size_t screenWidth = 79;
constexpr std::size_t printerWidth = 80;
constexpr std::size_t recordLength = 128;
constexpr int linesPerSheet = 66;

std::string readDataFile(const std::string& name)
{
    std::ifstream in(std::string(QUILLDECK_SOURCE_DIR) + "/data/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << "cannot open data/" << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads numbers the way sequential input does: items separated by commas or
// line ends, blanks around them skipped. Remembers where the last item ended.
class NumberReader {
public:
    explicit NumberReader(const std::string& bytes) : bytes_(bytes) { }

    std::optional<double> next()
    {
        while (at_ < bytes_.size() && isGap(bytes_[at_]))
            ++at_;
        std::size_t end = at_;
        while (end < bytes_.size() && bytes_[end] != ',' && bytes_[end] != '\r' && bytes_[end] != '\n')
            ++end;
        std::size_t last = end;
        while (last > at_ && bytes_[last - 1] == ' ')
            --last;
        double value = 0;
        auto [stop, error] = std::from_chars(bytes_.data() + at_, bytes_.data() + last, value);
        if (at_ == last || error != std::errc() || stop != bytes_.data() + last)
            return std::nullopt;
        at_ = end < bytes_.size() && bytes_[end] == ',' ? end + 1 : end;
        return value;
    }

    std::optional<int> nextInteger()
    {
        auto value = next();
        if (!value || *value != std::floor(*value))
            return std::nullopt;
        return static_cast<int>(*value);
    }

    std::size_t offset() const { return at_; }

private:
    static bool isGap(char c) { return c == ' ' || c == '\r' || c == '\n'; }

    const std::string& bytes_;
    std::size_t at_ = 0;
};

// The lines of the screen page that starts at the 1-based byte position, as
// far as they are ended by CR LF (at most 25).
std::vector<std::string> pageLines(const std::string& bytes, long position)
{
    std::vector<std::string> lines;
    std::size_t at = static_cast<std::size_t>(position - 1);
    while (static_cast<int>(lines.size()) < screenRows) {
        std::size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos)
            break;
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

struct MarkedWord {
    std::string word;
    bool followedByBlank;
};

// The words the viewers print in reverse video on the key line: the one at the
// first "F", then each one after a run of two or more blanks.
std::vector<MarkedWord> markKeyNames(const std::string& line)
{
    std::vector<MarkedWord> marked;
    auto markFrom = [&](std::size_t i) {
        std::size_t j = line.find(' ', i);
        marked.push_back({line.substr(i, j == std::string::npos ? std::string::npos : j - i),
                          j != std::string::npos});
        return j;
    };
    std::size_t i = line.find('F');
    if (i == std::string::npos)
        return marked;
    std::size_t j = markFrom(i);
    const std::size_t n = line.size();
    while (j != std::string::npos) {
        i = line.find("  ", j);
        if (i == std::string::npos)
            break;
        while (i < n - 1 && line[i] == ' ')
            ++i;
        if (i == n - 1)
            break;
        j = markFrom(i);
    }
    return marked;
}

bool isKeyName(const std::string& word)
{
    static const std::set<std::string> keys = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8",
                                               "F9", "F10", "ESC", "PgUp", "PgDn", "Home",
                                               "End", "Enter", "Tab"};
    return keys.contains(word);
}

// Checks that the key line's key names are exactly the marked words, each
// followed by a blank, and returns them.
std::set<std::string> checkedKeyNames(const std::string& line)
{
    std::set<std::string> marked;
    for (const MarkedWord& m : markKeyNames(line)) {
        EXPECT_TRUE(isKeyName(m.word)) << "label word \"" << m.word << "\" marked in: " << line;
        EXPECT_TRUE(m.followedByBlank) << "\"" << m.word << "\" has no blank after it in: " << line;
        marked.insert(m.word);
    }
    std::size_t at = 0;
    while (at < line.size()) {
        std::size_t end = line.find(' ', at);
        std::string word = line.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (isKeyName(word)) {
            EXPECT_TRUE(marked.contains(word)) << "key name \"" << word << "\" not marked in: " << line;
        }
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return marked;
}

void expectOnlyTextBytes(const std::string& bytes, bool formFeedAllowed)
{
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        bool allowed = c >= 32 || c == '\r' || c == '\n' || (formFeedAllowed && c == 12);
        EXPECT_TRUE(allowed) << "control character " << int(c) << " at byte " << i + 1;
        if (!allowed)
            return;
    }
}

// Checks every indexed page: it starts a line, comes after the index and the
// page before it, and is 25 CR LF lines of at most 79 characters. Returns the pages.
std::vector<std::vector<std::string>> checkedPages(const std::string& bytes,
                                                   const std::vector<long>& positions,
                                                   std::size_t indexEnd)
{
    std::vector<std::vector<std::string>> pages;
    std::size_t previousEnd = indexEnd;
    for (std::size_t k = 0; k < positions.size(); ++k) {
        SCOPED_TRACE("entry " + std::to_string(k) + " at position " + std::to_string(positions[k]));
        long position = positions[k];
        EXPECT_GT(position, static_cast<long>(previousEnd)) << "overlaps what comes before it";
        if (position < 2 || static_cast<std::size_t>(position) > bytes.size()) {
            ADD_FAILURE() << "position outside the file";
            pages.emplace_back();
            continue;
        }
        EXPECT_EQ(bytes[position - 2], '\n') << "does not start a line";
        std::vector<std::string> lines = pageLines(bytes, position);
        EXPECT_EQ(lines.size(), static_cast<std::size_t>(screenRows));
        std::size_t length = 0;
        for (std::size_t r = 0; r < lines.size(); ++r) {
            EXPECT_LE(lines[r].size(), screenWidth) << "row " << r + 1 << ": " << lines[r];
            EXPECT_EQ(lines[r].find_first_of("\r\n"), std::string::npos) << "row " << r + 1;
            length += lines[r].size() + 2;
        }
        previousEnd = static_cast<std::size_t>(position - 1) + length;
        pages.push_back(std::move(lines));
    }
    return pages;
}

TEST(DocumentFilesTest, HelpFileHasOneScreenForEveryHelpPosition)
{
    const std::string bytes = readDataFile("QUILLDK.HLP");
    ASSERT_FALSE(bytes.empty());
    expectOnlyTextBytes(bytes, false);

    NumberReader reader(bytes);
    std::optional<int> count = reader.nextInteger();
    ASSERT_TRUE(count);
    ASSERT_GE(*count, 9) << "topics 1..9 are used by the screens";
    ASSERT_LE(*count, 15);
    std::vector<long> positions;
    for (int t = 1; t <= *count; ++t) {
        std::optional<int> position = reader.nextInteger();
        ASSERT_TRUE(position) << "topic " << t << " position unreadable";
        positions.push_back(*position);
    }

    auto topics = checkedPages(bytes, positions, reader.offset());
    for (std::size_t t = 0; t < topics.size(); ++t) {
        if (topics[t].size() != static_cast<std::size_t>(screenRows))
            continue;
        SCOPED_TRACE("topic " + std::to_string(t + 1));
        std::set<std::string> keys = checkedKeyNames(topics[t].back());
        // The help screen answers only F1 (back) and F2 (instructions), and F2
        // not while help was called from the instructions (topic 2).
        EXPECT_TRUE(keys.contains("F1"));
        for (const std::string& key : keys)
            EXPECT_TRUE(key == "F1" || key == "F2") << key << " does nothing on a help screen";
        EXPECT_EQ(keys.contains("F2"), t + 1 != 2);
    }
}

TEST(DocumentFilesTest, InstructionFileIndexAndPagesFitTheViewer)
{
    const std::string bytes = readDataFile("QUILLDK.SCR");
    ASSERT_FALSE(bytes.empty());
    expectOnlyTextBytes(bytes, false);

    NumberReader reader(bytes);
    std::optional<int> paragraphs = reader.nextInteger();
    ASSERT_TRUE(paragraphs);
    ASSERT_GE(*paragraphs, 1);
    ASSERT_LE(*paragraphs, 25);
    std::vector<int> paragraphPages;
    for (int k = 0; k < *paragraphs; ++k) {
        std::optional<int> page = reader.nextInteger();
        ASSERT_TRUE(page) << "paragraph " << char('A' + k);
        paragraphPages.push_back(*page);
    }
    std::optional<int> lastPage = reader.nextInteger();
    ASSERT_TRUE(lastPage);
    ASSERT_GE(*lastPage, 1);
    ASSERT_LE(*lastPage, 35);
    std::vector<long> positions;
    for (int i = 0; i <= *lastPage; ++i) {
        std::optional<double> position = reader.next();
        ASSERT_TRUE(position) << "page " << i << " position unreadable";
        ASSERT_EQ(*position, std::floor(*position)) << "page " << i;
        positions.push_back(static_cast<long>(*position));
    }

    for (std::size_t k = 0; k < paragraphPages.size(); ++k) {
        EXPECT_GE(paragraphPages[k], k == 0 ? 0 : paragraphPages[k - 1] + 1)
            << "paragraph " << char('A' + k) << " does not follow the one before";
        EXPECT_LE(paragraphPages[k], *lastPage) << "paragraph " << char('A' + k);
    }

    auto pages = checkedPages(bytes, positions, reader.offset());
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (pages[i].size() != static_cast<std::size_t>(screenRows))
            continue;
        SCOPED_TRACE("page " + std::to_string(i));
        const std::string& top = pages[i][0];
        // The typed answer is printed at row 1, columns 70 and 71, and wrong
        // answers are reported on row 2.
        for (std::size_t column = 70; column <= 71; ++column)
            EXPECT_TRUE(top.size() < column || top[column - 1] == ' ') << "row 1: " << top;
        EXPECT_EQ(pages[i][1].find_first_not_of(' '), std::string::npos) << "row 2: " << pages[i][1];
        std::set<std::string> keys = checkedKeyNames(pages[i].back());
        for (const char* key : {"F1", "F3", "PgUp", "PgDn", "Home", "End", "F10"})
            EXPECT_TRUE(keys.contains(key)) << key << " missing from the key line";
    }
}

TEST(DocumentFilesTest, DocumentFilePrintsWhole)
{
    const std::string bytes = readDataFile("QUILLDK.PRN");
    ASSERT_FALSE(bytes.empty());
    expectOnlyTextBytes(bytes, true);
    // Only whole 128-byte records reach the printer; a shorter tail would be lost.
    EXPECT_EQ(bytes.size() % recordLength, 0u);
    ASSERT_TRUE(bytes.ends_with("\r\n"));

    int sheets = 1;
    int linesOnSheet = 0;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find("\r\n", at);
        ASSERT_NE(end, std::string::npos);
        std::string line = bytes.substr(at, end - at);
        if (line.starts_with('\f')) {
            EXPECT_GT(linesOnSheet, 0) << "empty sheet before sheet " << sheets + 1;
            ++sheets;
            linesOnSheet = 0;
            line.erase(0, 1);
        }
        ++linesOnSheet;
        EXPECT_LE(line.size(), printerWidth) << "sheet " << sheets << ": " << line;
        EXPECT_EQ(line.find_first_of("\r\n\f"), std::string::npos) << "sheet " << sheets << ": " << line;
        EXPECT_LE(linesOnSheet, linesPerSheet) << "sheet " << sheets << " runs over the page";
        at = end + 2;
    }
    EXPECT_GT(sheets, 1);
}

} // namespace

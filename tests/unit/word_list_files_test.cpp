// Checks the delivered word list file of every layout (WORDLSTQ.TXT,
// WORDLSTD.TXT, WORDLSTC.TXT, WORDLSTH.TXT, WORDLSTW.TXT): their sequential
// text form, the index limits against each layout's teaching order (so
// every word is typeable with the letters learned by the time it is
// offered), and the short words that let every word line be filled.
#include "common/learner_files/letter_orders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// Names the layout in the messages of a failing test.
void PrintTo(const LayoutDefinition& layout, std::ostream* out) { *out << layout.letter; }

namespace {

using WordListLayout = LayoutDefinition;

constexpr int maxLimitCount = 36;
constexpr int minLimitCount = 24;
constexpr int maxWordCount = 800;
// The narrowest word line is 15 columns wide and takes at most 14 characters.
constexpr std::size_t maxWordLength = 14;

std::string readWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The items of a sequential text file: separated by commas or line ends,
// blanks before an item skipped, a quoted item taken up to its closing quote.
std::vector<std::string> splitItems(std::string_view text)
{
    std::vector<std::string> items;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        std::string item;
        if (i < text.size() && text[i] == '"') {
            std::size_t close = text.find('"', i + 1);
            if (close == std::string_view::npos)
                close = text.size();
            item = text.substr(i + 1, close - i - 1);
            i = std::min(close + 1, text.size());
        }
        while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n')
            item += text[i++];
        items.push_back(item);
        if (i < text.size() && text[i] == '\r')
            ++i;
        if (i < text.size() && (text[i] == ',' || text[i] == '\n'))
            ++i;
    }
    return items;
}

std::optional<int> toNumber(std::string_view item)
{
    int value = 0;
    auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
    if (error != std::errc() || end != item.data() + item.size())
        return std::nullopt;
    return value;
}

// The latest position of the teaching order that a word needs, 0 when it
// needs a character the order lacks.
int teachingPosition(std::string_view word, std::string_view order)
{
    int position = 0;
    for (char c : word) {
        std::size_t at = order.find(c);
        if (at == std::string_view::npos)
            return 0;
        position = std::max(position, static_cast<int>(at) + 1);
    }
    return position;
}

// The indices first..hi that a word line draws from for a drill set whose
// letters span the teaching positions `wordRangeLow`..`wordRangeHigh`; the
// first two lines of a series draw from the words that need the newest
// letters, later lines from all words up to hi.
struct DrawnRange {
    int first;
    int hi;
};

DrawnRange drawnRange(const std::vector<int>& limits, int wordRangeLow, int wordRangeHigh,
                      bool firstLinesOfSeries)
{
    int hi = limits[wordRangeHigh];
    int lo = firstLinesOfSeries ? limits[wordRangeLow - 1] : 0;
    hi = std::max(hi, lo);
    if (lo == hi)
        lo = std::max(1, hi - 50);
    return {lo + 1, hi};
}

class WordListFileTest : public testing::TestWithParam<WordListLayout> {
protected:
    void SetUp() override
    {
        order = GetParam().teachingOrder;
        path = std::string(QUILLDECK_SOURCE_DIR) + "/data/" + std::string(GetParam().wordListFile);
        text = readWholeFile(path);
        ASSERT_FALSE(text.empty()) << path;

        std::vector<std::string> items = splitItems(text);
        ASSERT_GE(items.size(), 2u);
        std::optional<int> wordCount = toNumber(items[0]);
        std::optional<int> limitCount = toNumber(items[1]);
        ASSERT_TRUE(wordCount && limitCount) << items[0] << ", " << items[1];
        ASSERT_GE(*wordCount, 1);
        ASSERT_GE(*limitCount, 1);
        ASSERT_EQ(items.size(), static_cast<std::size_t>(2 + *limitCount + *wordCount))
            << "W = " << *wordCount << ", X = " << *limitCount;

        limits.push_back(0);
        for (int k = 1; k <= *limitCount; ++k) {
            std::optional<int> limit = toNumber(items[1 + k]);
            ASSERT_TRUE(limit) << "L(" << k << ") = " << items[1 + k];
            limits.push_back(*limit);
        }
        words.assign(items.begin() + 2 + *limitCount, items.end());
    }

    int wordCount() const { return static_cast<int>(words.size()); }
    int limitCount() const { return static_cast<int>(limits.size()) - 1; }

    std::string_view order;
    std::string path;
    std::string text;
    std::vector<int> limits; // limits[k] = L(k), limits[0] = 0
    std::vector<std::string> words; // words[i - 1] = word(i)
};

TEST_P(WordListFileTest, IsSequentialTextWithCarriageReturnLineEnds)
{
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare line feed at byte " << i;
        }
        if (text[i] == '\r') {
            ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "bare carriage return at byte " << i;
        }
    }
}

TEST_P(WordListFileTest, CountsFitTheLessonTables)
{
    EXPECT_LE(wordCount(), maxWordCount);
    EXPECT_GE(limitCount(), minLimitCount);
    EXPECT_LE(limitCount(), maxLimitCount);
    // A drill set may end at any position of the teaching order, and a
    // missing limit reads as 0.
    EXPECT_GE(limitCount(), static_cast<int>(order.size()));
}

TEST_P(WordListFileTest, WordsAreDistinctAndTypableInTheLayout)
{
    std::set<std::string> seen;
    for (const std::string& word : words) {
        EXPECT_FALSE(word.empty());
        EXPECT_LE(word.size(), maxWordLength) << word;
        EXPECT_GT(teachingPosition(word, order), 0) << word;
        EXPECT_TRUE(seen.insert(word).second) << "repeated: " << word;
    }
}

TEST_P(WordListFileTest, IndexLimitsCountTheWordsOfEachTeachingPrefix)
{
    for (int k = 1; k <= limitCount(); ++k)
        EXPECT_LE(limits[k - 1], limits[k]) << "L(" << k << ") decreases";
    for (int k = 1; k <= limitCount(); ++k) {
        auto typable = std::count_if(words.begin(), words.end(), [&](const std::string& word) {
            int position = teachingPosition(word, order);
            return position > 0 && position <= k;
        });
        EXPECT_EQ(limits[k], typable) << "L(" << k << ")";
    }
    // Sorted by the position each word needs: word(i) lies after L(p - 1)
    // and within L(p) for its own position p.
    for (int i = 1; i <= wordCount(); ++i) {
        int position = teachingPosition(words[i - 1], order);
        if (position < 1 || position > limitCount())
            continue;
        EXPECT_TRUE(limits[position - 1] < i && i <= limits[position])
            << "word(" << i << ") = " << words[i - 1] << " needs position " << position;
    }
}

// A line always ends with at least three free columns, so only a word of one
// or two characters is sure to fit there. A word that does not fit is skipped
// downwards from the drawn index to 1 and then from hi again; so a line can be
// filled whenever the drawn range is not empty and words 1..hi hold a short
// word. A drill set of four or more letters of the teaching order, as lessons
// build them, should also find a short word within the drawn range itself.
// Word lines need a drill set that reaches position 3 or later.
TEST_P(WordListFileTest, EveryReachableWordRangeHoldsAShortWord)
{
    auto shortWordWithin = [&](int first, int last) {
        for (int i = first; i <= last; ++i)
            if (words[i - 1].size() <= 2)
                return true;
        return false;
    };
    int positions = std::min(limitCount(), static_cast<int>(order.size()));
    for (int low = 1; low <= positions; ++low) {
        for (int high = std::max(low, 3); high <= positions; ++high) {
            for (bool firstLines : {true, false}) {
                auto [first, hi] = drawnRange(limits, low, high, firstLines);
                SCOPED_TRACE(testing::Message() << "positions " << low << ".." << high
                                                << (firstLines ? ", first lines" : ", later lines"));
                ASSERT_LE(first, hi);
                ASSERT_LE(hi, wordCount());
                EXPECT_TRUE(shortWordWithin(1, hi));
                if (high >= low + 3) {
                    EXPECT_TRUE(shortWordWithin(first, hi)) << "words " << first << ".." << hi;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, WordListFileTest, testing::ValuesIn(layoutTable),
                         [](const testing::TestParamInfo<WordListLayout>& info) {
                             return std::string(1, info.param.letter);
                         });

} // namespace

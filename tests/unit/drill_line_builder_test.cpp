// The line builders with a seeded generator: line widths, drill sets from
// each state of the letter lists, letter lines and their forbidden groups,
// and word lines with their letter numbers.
#include "drill/line_builder.h"

#include "common/learner_files/letter_orders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <cmath>
#include <set>
#include <sstream>
#include <string>

namespace {

using namespace drill;
using namespace drill::lines;

// All five groups can be spelled from the eleven letters "fucshinarot", the list drilled by the
// test that searches for survivors. If a group is added here, its letters must be in that list
// too, or the search for it proves nothing.
constexpr std::string_view forbidden[] = { "shi", "fuc", "cun", "far", "snot" };

// Gives each caller its own record: phase 1, the whole order in letterOrder[1] still to learn, and
// letterOrder[2], the learned letters, left empty. Tests then replace the lists, the phase or the
// word range they are about.
SessionRecord learner()
{
    SessionRecord r {};
    r.groupLength = 5;
    // A blank and a carriage return follow the drill letters in the set, so four letters make a
    // set of six characters. setSuffixLength has to match this string.
    r.setSuffix = std::string { ' ', '\r' };
    r.setSuffixLength = 2;
    r.fullOrder = qwertyOrder;
    r.letterOrder[1] = qwertyOrder;
    r.drillPhase = 1;
    // Column 1 holds the capital of a small letter and leaves other codes alone: 'j' is 106 and
    // becomes 74, 'J'.
    for (int ch = 0; ch < 128; ++ch)
        r.charTable[ch][1] = static_cast<std::int16_t>(ch >= 'a' && ch <= 'z' ? ch - 32 : ch);
    return r;
}

// Every position's letter number and code agree with the text, and each
// letter number counts its positions after the first.
void expectConsistentTables(const SessionRecord& r, const LineTables& t)
{
    // An ASSERT in a helper leaves the helper, not the calling test. It has to stop here because
    // the loop reads lineText up to lineChars.
    ASSERT_EQ(static_cast<int>(t.lineText.size()), r.lineChars);
    // Positions and letter numbers start at 1, hence the extra element, while lineText starts at
    // 0: position p is character p - 1.
    std::array<int, LineTables::maxPositions + 1> positions {};
    for (int p = 1; p <= r.lineChars; ++p) {
        int n = t.lineLetter[static_cast<std::size_t>(p)];
        EXPECT_EQ(t.lineCodes[static_cast<std::size_t>(p)], static_cast<unsigned char>(t.lineText[static_cast<std::size_t>(p - 1)]));
        EXPECT_EQ(t.letterCode[static_cast<std::size_t>(n)], t.lineCodes[static_cast<std::size_t>(p)]) << "position " << p;
        if (p > 1)
            ++positions[static_cast<std::size_t>(n)];
    }
    // Runs over all letter numbers, not just those on the line, so a count left behind for a
    // letter that was replaced fails as well.
    for (int n = 1; n <= LineTables::maxPositions; ++n)
        EXPECT_EQ(t.letterCount[static_cast<std::size_t>(n)], positions[static_cast<std::size_t>(n)])
            << "letter number " << n << " in " << t.lineText;
}

TEST(DrillLineWidths, LetterLinesGrowWithTheBestPhaseOneSpeed)
{
    // A letter line has one character less than its width, because the blank after the last group
    // is not written. Width 15 gives 4 + 1 + 4 + 1 + 4 = 14 characters.
    struct Case {
        float best;
        int letterLineChars;
        int lineLength;
    };
    // lineLength equals the letter line's width, 15 or 50, until that width reaches 55, the
    // largest multiple of five within 56; from there it is the full 56. The speeds 200 and 1e9
    // check that growth stops there.
    const Case cases[] = { { 0.0f, 14, 15 }, { 22.0f, 49, 50 }, { 23.0f, 54, 56 }, { 200.0f, 54, 56 }, { 1e9f, 54, 56 } };
    for (const Case& k : cases) {
        LineWidths w = computeLineWidths(56, 5, k.best);
        EXPECT_EQ(w.fullWidth, 56);
        EXPECT_EQ(w.groupedWidth, 55);
        EXPECT_EQ(w.letterLineWidth - 1, k.letterLineChars) << "best " << k.best;
        EXPECT_EQ(w.lineLength, k.lineLength) << "best " << k.best;

        SessionRecord r = learner();
        LineTables t;
        Random random;
        random.seed(7);
        prepareDrillSet(r, t, random, 2, 4);
        buildLetterLine(r, t, random, w.letterLineWidth);
        EXPECT_EQ(r.lineChars, k.letterLineChars);
    }
}

// Phase 1 takes `first` letters from those to learn, fills up towards `target` with learned ones,
// then with more new ones; phase 2 starts from the learned list. With "fakdl", "j", 2 and 4 that
// is "fa", then "j", then "k".
TEST(DrillLineBuilder, DrillSetFromEachStateOfTheLists)
{
    struct Case {
        const char* name;
        int phase;
        std::string_view toLearn;
        std::string_view learned;
        int first, target;
        const char* expected; // without the suffix
    };
    const Case cases[] = {
        { "new learner: the first four letters", 1, qwertyOrder, "", 2, 4, "jfak" },
        { "one learned letter fills in", 1, "fakdl", "j", 2, 4, "fajk" },
        { "learned letters fill in whole", 1, "dlsr", "jf", 2, 4, "dljf" },
        { "phase 2 with enough learned letters", 2, "dlsr", "jfak", 4, 4, "jfak" },
        { "phase 2 short of learned letters takes new ones", 2, "dlsr", "jf", 4, 4, "jfdl" },
        { "nothing left to learn", 1, "", "jf", 2, 4, "jf" },
        { "all lists empty", 1, "", "", 2, 4, "" },
    };
    for (const Case& k : cases) {
        SessionRecord r = learner();
        r.drillPhase = static_cast<std::int16_t>(k.phase);
        r.letterOrder[1] = k.toLearn;
        r.letterOrder[2] = k.learned;
        Random random;
        random.seed(1);
        buildDrillSet(r, random, k.first, k.target);
        // No case has more learned letters than it needs, so they are taken whole and the
        // generator has no say in the result. The suffix is there even when the lists are empty.
        EXPECT_EQ(r.drillSet.str(), std::string(k.expected) + " \r") << k.name;
    }
}

TEST(DrillLineBuilder, DrillSetPicksScatteredLettersFromALongerList)
{
    // Letters drawn from the learned list by a stride: distinct, all from
    // that list, for every list length that chooses its stride differently.
    for (std::string learned : { "jfa", "jfakd", "jfakdl", "jfakdlsr", "jfakdlsrue", "jfakdlsrueit" }) {
        for (int seed = 0; seed < 50; ++seed) {
            SessionRecord r = learner();
            // With nothing to learn, both letters must come from the learned list, and that list
            // is longer than the two asked for, so letters have to be picked out of it.
            r.letterOrder[1] = "";
            r.letterOrder[2] = learned;
            Random random;
            random.seed(seed);
            buildDrillSet(r, random, 0, 2);
            std::string set = r.drillSet.str();
            // Two letters and the suffix. It is an ASSERT because set[0] and set[1] are read next.
            ASSERT_EQ(set.size(), 4u);
            EXPECT_NE(set[0], set[1]) << learned << " seed " << seed;
            EXPECT_NE(learned.find(set[0]), std::string::npos);
            EXPECT_NE(learned.find(set[1]), std::string::npos);
        }
    }
    SessionRecord r = learner();
    r.letterOrder[1] = "";
    r.letterOrder[2] = "jfakd";
    Random random;
    buildDrillSet(r, random, 0, 1);
    EXPECT_EQ(r.drillSet.size(), 3u);
}

TEST(DrillLineBuilder, DrillSetWalksItsStrideFromTheLastPlaceBackwards)
{
    // The rule, drawn from a generator of the same seed: a stride s (2 or 3
    // for five letters, 1 up to six, else an odd number that does not
    // divide the length), a start k, and the picked letters from the last
    // place backwards, k moving on by s.
    auto expected = [](std::string_view list, int need, int seed) {
        // The draws must come in the builder's order: one for the stride if the length is 5 or
        // above 6, then one for the start. Length 6 has the start draw alone. An extra draw or a
        // swap would change the picks.
        Random random;
        random.seed(seed);
        int n = static_cast<int>(list.size());
        int s = 1;
        // Five is prime, so a stride of 2 or of 3 visits all five letters before it comes back to
        // the first.
        if (n == 5)
            s = random.next() < 0.5f ? 2 : 3;
        else if (n > 6) {
            // The last step makes the stride odd. For eight letters a draw of 0.6 gives floor(3.8)
            // + 1 = 4, which becomes 5.
            s = (static_cast<int>(std::floor(random.next() * static_cast<float>(n) - 1.0f)) + 1) | 1;
            // Stride 1 divides every length, so it is raised: to 3 for eight letters, and through
            // 3 to 5 for twelve. A stride that only shares a factor stays. In twelve letters, 9
            // returns to its start after four picks, just enough for the four asked for.
            while (n % s == 0)
                s = (s + 1) % n + 1;
        }
        int k = static_cast<int>(std::floor(random.next() * static_cast<float>(n)));
        std::string picked(static_cast<std::size_t>(need), ' ');
        // With "jfakd", stride 2 and start 0 the picks are j, a, d, f. The last place is filled
        // first, so the result reads "fdaj".
        for (int place = need - 1; place >= 0; --place) {
            picked[static_cast<std::size_t>(place)] = list[static_cast<std::size_t>(k)];
            k = (k + s) % n;
        }
        return picked;
    };
    // Length 5 takes the choice of 2 or 3, length 6 the fixed stride 1, and 8 and 12 the odd
    // stride with its correction.
    for (std::string_view learned : { "jfakd", "jfakdl", "jfakdlsr", "jfakdlsrueit" }) {
        for (int seed = 0; seed < 12; ++seed) {
            SessionRecord r = learner();
            r.letterOrder[1] = "";
            r.letterOrder[2] = learned;
            Random random;
            random.seed(seed);
            buildDrillSet(r, random, 0, 4);
            EXPECT_EQ(r.drillSet.str(), expected(learned, 4, seed) + " \r") << learned << " seed " << seed;
        }
    }
}

TEST(DrillLineBuilder, PrepareDrillSetNumbersTheLettersAndSetsTheWordRange)
{
    SessionRecord r = learner();
    r.letterOrder[1] = "dlsr";
    r.letterOrder[2] = "jfak";
    r.drillPhase = 2;
    LineTables t;
    Random random;
    // The learned list holds exactly the four letters asked for, so the result does not depend on
    // the unseeded generator.
    prepareDrillSet(r, t, random, 4, 4);
    EXPECT_EQ(r.drillSet.str(), "jfak \r");
    // distinctCount includes the blank and the carriage return, 4 + 2, while drillLetterCount
    // leaves them out. Letter numbers follow the order of the set, which makes the blank number 5.
    EXPECT_EQ(r.distinctCount, 6);
    EXPECT_EQ(r.drillLetterCount, 4);
    EXPECT_EQ(t.letterCode[1], 'j');
    EXPECT_EQ(t.letterCode[5], ' ');
    EXPECT_EQ(t.letterCode[6], '\r');
    EXPECT_EQ(r.wordRangeLow, 1);
    EXPECT_EQ(r.wordRangeHigh, 4);
}

TEST(DrillLineBuilder, FirstLetterLineOfANewLearner)
{
    for (int seed = 0; seed < 20; ++seed) {
        SessionRecord r = learner();
        LineTables t;
        Random random;
        random.seed(seed);
        prepareDrillSet(r, t, random, 2, 4);
        buildLetterLine(r, t, random, 15);
        ASSERT_EQ(t.lineText.size(), 14u);
        // The line opens with the first letter of the set whatever the seed; the draws show only
        // in what follows.
        EXPECT_EQ(t.lineText[0], 'j');
        // Three groups of four letters and two blanks, no letter repeated
        // directly inside a group.
        for (std::size_t i = 0; i < t.lineText.size(); ++i) {
            if ((i + 1) % 5 == 0) {
                EXPECT_EQ(t.lineText[i], ' ');
            } else {
                EXPECT_NE(std::string("jfak").find(t.lineText[i]), std::string::npos);
                // The first letter of a group is not compared: at index 0 nothing stands before
                // it, and at 5 and 10 a blank does.
                if (i % 5 != 0) {
                    EXPECT_NE(t.lineText[i], t.lineText[i - 1]) << t.lineText;
                }
            }
        }
        expectConsistentTables(r, t);
    }
}

TEST(DrillLineBuilder, OneLetterDrillSetGivesThatLetterOnly)
{
    SessionRecord r = learner();
    r.letterOrder[1] = "q";
    LineTables t;
    Random random;
    // A single letter cannot keep the rule against direct repeats, so this checks that building
    // still ends and fills the line.
    prepareDrillSet(r, t, random, 2, 1);
    ASSERT_EQ(r.drillLetterCount, 1);
    buildLetterLine(r, t, random, 55);
    // Width 55 gives 54 characters: eleven groups of four and ten blanks. The blank comes after q
    // in the set, so it is letter number 2.
    EXPECT_EQ(t.lineText, "qqqq qqqq qqqq qqqq qqqq qqqq qqqq qqqq qqqq qqqq qqqq");
    EXPECT_EQ(t.letterCount[1], 43); // 44 letters, the first not counted
    EXPECT_EQ(t.letterCount[2], 10);
}

TEST(DrillLineBuilder, NoForbiddenGroupSurvives)
{
    // A random line spells a group only now and then, so the test depends on many seeds. The seed
    // is printed on failure because it reproduces the line.
    for (int seed = 0; seed < 400; ++seed) {
        SessionRecord r = learner();
        r.letterOrder[1] = "fucshinarot";
        LineTables t;
        Random random;
        random.seed(seed);
        prepareDrillSet(r, t, random, 11, 11);
        buildLetterLine(r, t, random, 55);
        for (std::string_view group : forbidden)
            ASSERT_EQ(t.lineText.find(group), std::string::npos) << t.lineText << " seed " << seed;
        // A replacement has to change text, code, letter number and counts together; this catches
        // one that updates only some of them.
        expectConsistentTables(r, t);
    }
}

TEST(DrillLineBuilder, AReplacementThatMakesANewForbiddenGroupIsCaught)
{
    // Letters c s u n o t: replacing the s of "snot" by the next letter, u,
    // makes "cun", whose c is replaced in turn by s. That c is the line's
    // first position, which no letter number counts.
    SessionRecord r = learner();
    // Gives the numbers c 1, s 2, u 3, n 4, o 5 and t 6. The blank and the carriage return follow
    // as 7 and 8, outside drillLetterCount.
    r.drillSet = "csunot \r";
    r.drillLetterCount = 6;
    LineTables t;
    t.lineText = "csnot";
    r.lineChars = 5;
    for (int n = 1; n <= 6; ++n)
        t.letterCode[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(r.drillSet.at1(static_cast<std::size_t>(n)));
    // Letter numbers of c, s, n, o and t. Number 3, the u, is missing because it comes onto the
    // line only by replacement.
    const int letters[] = { 1, 2, 4, 5, 6 };
    for (int p = 1; p <= 5; ++p) {
        t.lineLetter[static_cast<std::size_t>(p)] = static_cast<std::int16_t>(letters[p - 1]);
        t.lineCodes[static_cast<std::size_t>(p)] = t.lineText[static_cast<std::size_t>(p - 1)];
        if (p > 1)
            t.letterCount[static_cast<std::size_t>(letters[p - 1])] += 1;
    }
    // The first replacement gives "cunot", where the new group starts one place before the changed
    // letter. A search that only moved forward from there would miss it.
    removeForbiddenGroups(r, t);
    EXPECT_EQ(t.lineText, "sunot");
    EXPECT_EQ(t.lineLetter[1], 2);
    EXPECT_EQ(t.lineLetter[2], 3);
    EXPECT_EQ(t.lineCodes[1], 's');
    EXPECT_EQ(t.lineCodes[2], 'u');
    // c had no count to lose. s drops from 1 to 0 when u takes position 2, and its return at
    // position 1 adds nothing.
    EXPECT_EQ(t.letterCount[1], 0);
    EXPECT_EQ(t.letterCount[2], 0);
    EXPECT_EQ(t.letterCount[3], 1);
    expectConsistentTables(r, t);
}

// Stores words and limits from index 1, so element 0 of both stays unused. A limit is the index of
// the last word of its range: range k runs from the word after limit k - 1 up to limit k.
WordList listOf(std::initializer_list<const char*> words, std::initializer_list<int> limits)
{
    WordList list;
    for (const char* word : words)
        list.words[static_cast<std::size_t>(++list.wordCount)] = word;
    for (int limit : limits)
        list.wordIndexLimit[static_cast<std::size_t>(++list.limitCount)] = static_cast<std::int16_t>(limit);
    return list;
}

TEST(DrillLineBuilder, WordLineLetterNumbersShareRepeatedCharacters)
{
    WordList list = listOf({ "the", "cat" }, { 2, 2, 2 });
    bool found = false;
    for (int seed = 0; seed < 200 && !found; ++seed) {
        SessionRecord r = learner();
        r.wordRangeHigh = 3;
        r.wordRangeLow = 1;
        r.lineLength = 9;
        LineTables t;
        Random random;
        random.seed(seed);
        ASSERT_TRUE(buildWordLine(r, t, random, list, 2, wordModePlain));
        // Other orders or repeated words are equally valid lines, so the loop goes on to a seed
        // that gives this text.
        if (t.lineText != "the cat")
            continue;
        found = true;
        EXPECT_EQ(r.lineChars, 7);
        EXPECT_EQ(r.distinctCount, 6);
        // Numbers are given in order of first appearance: t 1, h 2, e 3, blank 4, c 5, a 6, and
        // the last t takes 1 again. The drill set lists the characters in that order.
        const int numbers[] = { 1, 2, 3, 4, 5, 6, 1 };
        for (int p = 1; p <= 7; ++p)
            EXPECT_EQ(t.lineLetter[static_cast<std::size_t>(p)], numbers[p - 1]) << "position " << p;
        EXPECT_EQ(r.drillSet.str(), "the ca");
        EXPECT_EQ(t.letterCount[1], 1); // the first t is not counted
        EXPECT_EQ(t.letterCount[4], 1);
        // Both tables must be back at zero after a line, so that nothing of its characters carries
        // over into the next one.
        EXPECT_TRUE(std::all_of(t.codeCount.begin(), t.codeCount.end(), [](auto v) { return v == 0; }));
        EXPECT_TRUE(std::all_of(t.letterNumberOf.begin(), t.letterNumberOf.end(), [](auto v) { return v == 0; }));
    }
    // Without this the test would pass even if no seed gave the wanted line.
    EXPECT_TRUE(found);
}

TEST(DrillLineBuilder, WordLinesTakeTheirWordsFromTheRange)
{
    // Each letter of the words stands for the words of one index range.
    WordList list = listOf({ "x", "b", "bb", "c", "cc", "d", "dd" }, { 0, 3, 3, 5, 7 });
    struct Case {
        const char* name;
        int high, low, seriesLines;
        std::string allowed;
    };
    // Range 5 is words 6 and 7 (d, dd), range 4 is words 4 and 5 (c, cc), and range 3 is empty
    // because limits 2 and 3 are both 3. In that last case words 2 and 3 are used, so x stays out.
    const Case cases[] = {
        { "first line: the newest words only", 5, 5, 0, "d" },
        { "second line: the same", 5, 5, 1, "d" },
        { "third line: the whole range", 5, 5, 2, "xbcd" },
        { "a drill set from the first letter on", 4, 1, 0, "xbc" },
        { "equal limits: the words up to hi, from the second", 3, 3, 0, "b" },
    };
    for (const Case& k : cases) {
        std::string seen;
        for (int seed = 0; seed < 30; ++seed) {
            SessionRecord r = learner();
            r.wordRangeHigh = static_cast<std::int16_t>(k.high);
            r.wordRangeLow = static_cast<std::int16_t>(k.low);
            r.lineLength = 56;
            LineTables t;
            Random random;
            random.seed(seed);
            ASSERT_TRUE(buildWordLine(r, t, random, list, k.seriesLines, wordModePlain)) << k.name;
            EXPECT_LE(t.lineText.size(), 56u);
            // No word is longer than two letters, so one more takes at most three characters with
            // its blank. A line under 53 would have stopped too early.
            EXPECT_GE(t.lineText.size(), 53u);
            for (char ch : t.lineText) {
                if (ch != ' ' && seen.find(ch) == std::string::npos)
                    seen += ch;
            }
            expectConsistentTables(r, t);
        }
        std::sort(seen.begin(), seen.end());
        std::string allowed = k.allowed;
        std::sort(allowed.begin(), allowed.end());
        // Equality checks both directions: no letter from outside the range was seen, and each
        // letter of the range turned up within the thirty lines.
        EXPECT_EQ(seen, allowed) << k.name;
    }
}

TEST(DrillLineBuilder, EqualLimitsInALongListTakeTheLastFiftyWords)
{
    // Words "1".."60", every limit at the last: the words 11..60.
    WordList list;
    for (int w = 1; w <= 60; ++w)
        list.words[static_cast<std::size_t>(++list.wordCount)] = std::to_string(w);
    // With limits 2 and 3 both at 60, range 3 has no words of its own, which is what brings in the
    // last fifty: 60 - 50 + 1 = 11.
    for (int k = 1; k <= 3; ++k)
        list.wordIndexLimit[static_cast<std::size_t>(++list.limitCount)] = 60;
    int lowest = 60;
    for (int seed = 0; seed < 30; ++seed) {
        SessionRecord r = learner();
        r.wordRangeHigh = 3;
        r.wordRangeLow = 3;
        r.lineLength = 56;
        LineTables t;
        Random random;
        random.seed(seed);
        ASSERT_TRUE(buildWordLine(r, t, random, list, 0, wordModePlain));
        std::istringstream words(t.lineText);
        for (int w; words >> w;)
            lowest = std::min(lowest, w);
    }
    // A lower number would mean the window is too wide, a higher one that it is too narrow. Thirty
    // lines of about eighteen words give word 11 ample chance to appear.
    EXPECT_EQ(lowest, 11);
}

TEST(DrillLineBuilder, SentenceModeCapitalisesAndEndsSentences)
{
    WordList list = listOf({ "ab", "ba", "aab", "bba" }, { 4, 4, 4 });
    // The checks in the loop apply only where a capital or a stop occurs, so these flags make sure
    // that both did.
    bool sawCapital = false, sawStop = false;
    for (int seed = 0; seed < 50; ++seed) {
        SessionRecord r = learner();
        r.wordRangeHigh = 3;
        r.wordRangeLow = 1;
        r.lineLength = 56;
        LineTables t;
        Random random;
        random.seed(seed);
        ASSERT_TRUE(buildWordLine(r, t, random, list, 2, wordModeSentences));
        EXPECT_LE(t.lineText.size(), 56u);
        for (std::size_t i = 0; i < t.lineText.size(); ++i) {
            char ch = t.lineText[i];
            if (ch == 'A' || ch == 'B') {
                sawCapital = true;
                // The test on i comes first because i - 2 would wrap around at the start of the
                // line.
                EXPECT_TRUE(i == 0 || (i >= 2 && t.lineText.substr(i - 2, 2) == ". ")) << t.lineText;
            }
            if (ch == '.') {
                sawStop = true;
                // A stop may not end the line: a blank and a capitalised word must follow. The
                // ASSERT also keeps the two reads below inside the text.
                ASSERT_LT(i + 2, t.lineText.size());
                EXPECT_EQ(t.lineText[i + 1], ' ');
                EXPECT_TRUE(t.lineText[i + 2] == 'A' || t.lineText[i + 2] == 'B') << t.lineText;
            }
        }
        expectConsistentTables(r, t);
    }
    EXPECT_TRUE(sawCapital);
    EXPECT_TRUE(sawStop);
}

TEST(DrillLineBuilder, WordLineFailsRatherThanLoopWhenNoWordFits)
{
    struct Case {
        const char* name;
        WordList list;
        int high, low, lineLength;
        bool builds;
    };
    // In the second case limits 1 and 3 are equal, so the words would run from the second up to
    // the first: none. In the fourth, words of eight letters do not fit because the line must stay
    // shorter than 8.
    const Case cases[] = {
        { "no words at all", listOf({}, { 0, 0, 0 }), 3, 1, 56, false },
        { "equal limits at the first word", listOf({ "a", "b" }, { 1, 1, 1 }), 3, 2, 56, false },
        { "limits past the last word use the words there are", listOf({ "ab" }, { 5, 9, 9 }), 3, 1, 56, true },
        { "every word too long", listOf({ "abcdefgh", "hgfedcba", "abababab" }, { 3, 3, 3 }), 3, 3, 8, false },
        { "long words and one that fits", listOf({ "abcdefgh", "hgfedcba", "ab" }, { 3, 3, 3 }), 3, 3, 8, true },
    };
    for (const Case& k : cases) {
        SessionRecord r = learner();
        r.wordRangeHigh = static_cast<std::int16_t>(k.high);
        r.wordRangeLow = static_cast<std::int16_t>(k.low);
        r.lineLength = static_cast<std::int16_t>(k.lineLength);
        LineTables t;
        // Left unseeded because the outcome may not depend on the draws: a long word drawn first
        // must not make the last case fail.
        Random random;
        EXPECT_EQ(buildWordLine(r, t, random, k.list, 0, wordModePlain), k.builds) << k.name;
        if (k.builds) {
            EXPECT_LT(static_cast<int>(t.lineText.size()), k.lineLength) << k.name;
        }
    }
}

} // namespace

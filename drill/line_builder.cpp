// The line builders: drill sets, letter lines with their forbidden groups,
// and word lines in plain or sentence form.
#include "drill/line_builder.h"

#include "common/text/numeric.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

namespace drill::lines {

namespace {

// INT(rnd x n): the largest integer not above the product.
int randomBelow(Random& random, float n) { return static_cast<int>(std::floor(random.next() * n)); }

// Letter groups that must never stand in a letter line, checked in this order.
constexpr std::array<std::string_view, 5> forbiddenGroups = { "shi", "fuc", "cun", "far", "snot" };

// A replacement can make a new forbidden group, which is replaced in turn;
// this bounds the chain far above anything a real line needs.
constexpr int maxReplacements = 1000;

int clampIndex(int value, int high) { return std::clamp(value, 0, high); }

// The character code at a 1-based position of a text, 0 past its end.
int codeAt(std::string_view text, int position)
{
    return position >= 1 && position <= static_cast<int>(text.size())
        ? static_cast<unsigned char>(text[static_cast<std::size_t>(position - 1)])
        : 0;
}

// Appends word w at positions used + 1 onwards; in sentence mode a word may
// start a sentence: a full stop after the previous word and a capital.
void placeWord(SessionRecord& r, LineTables& t, Random& random, const std::string& word, int& used, int wordMode)
{
    // The number is drawn only in sentence mode, so a plain line uses one random number fewer for
    // each word.
    bool startsSentence = wordMode == wordModeSentences && randomBelow(random, 100.0f) >= 85;
    // The blank at used - 1 becomes the full stop and the next place the new blank, so the word
    // moves one to the right. After "the", used is 4: the stop goes to offset 3, the blank to 4
    // and the word starts at 5. The first word has nothing before it to close and only gets its
    // capital.
    if (startsSentence && used > 1) {
        t.lineText[static_cast<std::size_t>(used - 1)] = '.';
        t.lineText[static_cast<std::size_t>(used)] = ' ';
        used += 1;
    }
    int start = used;
    t.lineText.replace(static_cast<std::size_t>(start), word.size(), word);
    if (startsSentence && !word.empty()) {
        int code = static_cast<unsigned char>(word[0]);
        if (code < LineTables::codes)
            t.lineText[static_cast<std::size_t>(start)] = static_cast<char>(r.charTable[code][1]);
    }
    used += static_cast<int>(word.size()) + 1;
}

// Letter numbers in the order in which the characters first occur; the
// first position is not counted.
void numberLetters(SessionRecord& r, LineTables& t)
{
    int distinct = 0;
    int length = static_cast<int>(t.lineText.size());
    for (int p = 1; p <= length; ++p) {
        // The mask keeps the code inside the tables, which are indexed by character; characters
        // stay distinct only while codes is a power of two.
        int c = codeAt(t.lineText, p) & (LineTables::codes - 1);
        t.lineCodes[static_cast<std::size_t>(p)] = static_cast<std::int16_t>(c);
        auto& count = t.codeCount[static_cast<std::size_t>(c)];
        auto& number = t.letterNumberOf[static_cast<std::size_t>(c)];
        if (count == 0) {
            ++distinct;
            t.letterCode[static_cast<std::size_t>(distinct)] = static_cast<std::int16_t>(c);
            number = static_cast<std::int16_t>(distinct);
        }
        ++count;
        t.letterCount[static_cast<std::size_t>(number)] += 1;
        t.lineLetter[static_cast<std::size_t>(p)] = number;
    }
    r.distinctCount = static_cast<std::int16_t>(distinct);
    // In "abca" the letters are numbered 1, 2, 3, 1, and a ends with a count of 1 instead of 2. A
    // character that stands only at the start ends at 0, and recordLine and updateProgress then
    // pass over it.
    if (length >= 1)
        t.letterCount[static_cast<std::size_t>(t.lineLetter[1])] -= 1;
    std::string set;
    for (int n = 1; n <= distinct; ++n)
        set += static_cast<char>(t.letterCode[static_cast<std::size_t>(n)]);
    // The drill set and letterCode now describe this line's characters, no longer the set from
    // prepareDrillSet, so that function has to run again before the next letter line.
    r.drillSet = set;
    t.codeCount.fill(0);
    t.letterNumberOf.fill(0);
    r.lineChars = static_cast<std::int16_t>(length);
}

} // namespace

// Each round overwrites the first character of one group with the next drill letter, then searches
// the whole line again from the first group on. Text, codes, counts and letter numbers change
// together, as scoring reads the counts. The search matches lower case only.
void removeForbiddenGroups(SessionRecord& r, LineTables& t)
{
    int letters = std::max<int>(1, r.drillLetterCount);
    for (int round = 0; round < maxReplacements; ++round) {
        std::size_t found = std::string::npos;
        for (std::string_view group : forbiddenGroups) {
            found = t.lineText.find(group);
            if (found != std::string::npos)
                break;
        }
        if (found == std::string::npos)
            return;
        int p = static_cast<int>(found) + 1;
        auto& letter = t.lineLetter[static_cast<std::size_t>(p)];
        // The next number in the set, wrapping at its end: with four letters, 2 becomes 3 and 4
        // becomes 1.
        int j = letter % letters + 1;
        int code = r.drillSet.at1(static_cast<std::size_t>(j));
        t.lineText[found] = static_cast<char>(code);
        t.lineCodes[static_cast<std::size_t>(p)] = static_cast<std::int16_t>(code);
        // The first position is never counted, whichever letter stands there.
        if (p != 1) {
            t.letterCount[static_cast<std::size_t>(clampIndex(letter, LineTables::maxPositions))] -= 1;
            t.letterCount[static_cast<std::size_t>(j)] += 1;
        }
        // This must come after the counts are moved, because letter refers to the table entry and
        // still holds the old number until here.
        letter = static_cast<std::int16_t>(j);
    }
}

// The letter line grows with the best phase-1 speed, in whole groups and with at least three of
// them. For width 80, groups of 5 and a best speed of 30 there are 13 groups, so 65 columns; from
// 16 groups on, the line is limited to 80. Once every group that fits is used, the last value
// returns the full width, including the columns left over by the grouping.
LineWidths computeLineWidths(int width, int groupLength, float bestPhaseOneSpeed)
{
    int group = std::max(1, groupLength);
    int grouped = width / group * group;
    int groups = std::max(3, static_cast<int>(roundToInt16(bestPhaseOneSpeed / 3.0f + 3.0f)));
    int letterWidth = static_cast<int>(std::min<long>(grouped, static_cast<long>(group) * groups));
    return {
        static_cast<std::int16_t>(width),
        static_cast<std::int16_t>(grouped),
        static_cast<std::int16_t>(letterWidth),
        static_cast<std::int16_t>(letterWidth == grouped ? width : letterWidth),
    };
}

// The letter codes stay as they are, because buildLetterLine clears the tables first and then
// still reads the codes stored by prepareDrillSet.
void clearLineTables(SessionRecord& r, LineTables& t)
{
    r.lineErrors = 0;
    t.letterErrors.fill(0);
    t.codeCount.fill(0);
    t.letterCount.fill(0);
    t.letterTime.fill(0.0f);
}

// Starts with the first f letters of the phase's own list and fills up to target from the lists
// that follow in the cycle 1, 2, 3. The suffix is added on top and does not count towards target.
// The set stays shorter when the lists run out.
void buildDrillSet(SessionRecord& r, Random& random, int f, int target)
{
    int p = std::clamp<int>(r.drillPhase, 1, 3);
    std::string_view own = r.letterOrder[p].view();
    std::string set(own.substr(0, static_cast<std::size_t>(std::clamp(f, 0, static_cast<int>(own.size())))));
    int q = p;
    auto finish = [&] {
        set += r.setSuffix.view();
        r.drillSet = set;
    };
    for (;;) {
        int need = target - static_cast<int>(set.size());
        if (need <= 0)
            return finish();
        q = q % 3 + 1;
        // Only phase 1 comes back to its own list, since phases 2 and 3 meet list 1 earlier and
        // end there. The first f letters are already in the set, so the rest is taken from behind
        // them.
        if (q == p) {
            std::size_t from = static_cast<std::size_t>(std::max(0, f));
            if (from < own.size())
                set += own.substr(from, static_cast<std::size_t>(need));
            return finish();
        }
        std::string_view list = r.letterOrder[q].view();
        if (q == 1) {
            set += list.substr(0, static_cast<std::size_t>(need));
            return finish();
        }
        int n = static_cast<int>(list.size());
        // An empty list also leaves here, so below this point n is at least 2 and the remainders
        // by n are defined.
        if (need >= n) {
            set += list;
            continue;
        }
        if (need == 1) {
            set += list[static_cast<std::size_t>(randomBelow(random, static_cast<float>(n)))];
            return finish();
        }
        // A stride through the list that visits its letters in a scattered
        // order: one that does not divide the list's length.
        int s;
        if (n == 5)
            s = random.next() < 0.5f ? 2 : 3;
        else if (n <= 6)
            s = 1;
        else {
            // Setting the lowest bit makes the stride odd and never 0, which n % s needs. For n =
            // 9 a drawn 3 divides the length and is moved on to 5.
            s = (static_cast<int>(std::floor(random.next() * static_cast<float>(n) - 1.0f)) + 1) | 1;
            for (int tries = 0; n % s == 0 && tries < n; ++tries)
                s = (s + 1) % n + 1;
        }
        int k = randomBelow(random, static_cast<float>(n)) + 1;
        std::string picked(static_cast<std::size_t>(need), ' ');
        // Filled from the back, with k wrapping from n to 1: for n = 5, s = 2 and a start at 4,
        // the letters 4, 1, 3 go to the last, middle and first of three places.
        for (int pos = need; pos >= 1; --pos) {
            picked[static_cast<std::size_t>(pos - 1)] = list[static_cast<std::size_t>(k - 1)];
            k = (k + s - 1) % n + 1;
        }
        set += picked;
        return finish();
    }
}

void prepareDrillSet(SessionRecord& r, LineTables& t, Random& random, int firstCount, int targetSize)
{
    buildDrillSet(r, random, firstCount, targetSize);
    std::string_view set = r.drillSet.view();
    int distinct = std::min<int>(static_cast<int>(set.size()), LineTables::maxPositions);
    r.distinctCount = static_cast<std::int16_t>(distinct);
    // The suffix is left out of the count, so number drillLetterCount + 1 is its first character,
    // which buildLetterLine puts between the groups.
    r.drillLetterCount = static_cast<std::int16_t>(distinct - r.setSuffixLength);
    for (int n = 1; n <= distinct; ++n)
        t.letterCode[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(codeAt(set, n));
    std::string_view order = r.fullOrder.view();
    auto positionInOrder = [&](char ch) {
        std::size_t k = order.find(ch);
        return k == std::string_view::npos ? 0 : static_cast<int>(k) + 1;
    };
    int first = set.empty() ? 0 : positionInOrder(set[0]);
    r.wordRangeHigh = r.wordRangeLow = static_cast<std::int16_t>(first);
    for (char ch : set) {
        int k = positionInOrder(ch);
        // Characters outside the teaching order, such as a blank in the suffix, would otherwise
        // pull the low end down to 0. With the order "etaoin" and the set "ot" the range is 2 to
        // 4.
        if (k > 0) {
            r.wordRangeHigh = fnMax(r.wordRangeHigh, k);
            r.wordRangeLow = fnMin(r.wordRangeLow, k);
        }
    }
}

// Needs prepareDrillSet to have run for the current set, since letters are handled by their
// numbers in it.
void buildLetterLine(SessionRecord& r, LineTables& t, Random& random, int letterLineWidth)
{
    clearLineTables(r, t);
    // One column less drops the blank after the last group: width 65 with groups of 5 gives 64
    // characters, 13 groups of four letters with 12 blanks between them.
    int n = std::clamp(letterLineWidth - 1, 0, LineTables::maxPositions);
    int letters = std::max<int>(1, r.drillLetterCount);
    int group = std::max<int>(1, r.groupLength);
    int blank = std::clamp(r.drillLetterCount + 1, 1, LineTables::maxPositions);
    t.lineText.assign(static_cast<std::size_t>(n), ' ');
    int c = 1;
    int span = std::max(letters - 1, 1);
    for (int i = 1; i <= n; ++i) {
        int letter;
        if (i % group != 0) {
            letter = c;
            // The step is 1 to letters - 1 places round the set, so the same letter does not
            // follow itself, not even across a blank. From letter 2 of 4 the next is 3, 4 or 1;
            // two letters simply alternate.
            c = (c + randomBelow(random, static_cast<float>(span))) % letters + 1;
        } else
            letter = blank;
        int code = t.letterCode[static_cast<std::size_t>(letter)];
        t.lineCodes[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(code);
        t.letterCount[static_cast<std::size_t>(letter)] += 1;
        t.lineLetter[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(letter);
        t.lineText[static_cast<std::size_t>(i - 1)] = static_cast<char>(code);
    }
    r.lineChars = static_cast<std::int16_t>(n);
    if (n >= 1)
        t.letterCount[static_cast<std::size_t>(t.lineLetter[1])] -= 1;
    removeForbiddenGroups(r, t);
}

bool buildWordLine(SessionRecord& r, LineTables& t, Random& random, const WordList& list, int seriesLines, int wordMode)
{
    clearLineTables(r, t);
    // Words are taken from first..hi; hi never points past the last word.
    int hi = std::min<int>(list.limit(r.wordRangeHigh), list.wordCount);
    // The first two lines of a series leave out the words up to the lower limit; later lines draw
    // from the start of the list.
    int lo = seriesLines < 2 ? std::min<int>(list.limit(r.wordRangeLow - 1), list.wordCount) : 0;
    hi = std::max(hi, lo);
    // With no words between the limits, the last 50 up to hi are used instead: hi = 120 gives
    // words 71 to 120. If hi is 0 or 1 the range stays empty and the function returns false.
    if (lo == hi)
        lo = std::max(1, hi - 50);
    int range = hi - lo;
    int first = lo + 1;
    if (range <= 0)
        return false;

    int lineLength = std::clamp<int>(r.lineLength, 0, LineTables::maxPositions);
    int w = randomBelow(random, static_cast<float>(range)) + first;
    int span = range - 1;
    t.lineText.assign(static_cast<std::size_t>(lineLength), ' ');
    int used = 0;
    // The test in fits asks for one place more than the word needs, which leaves room for the full
    // stop placeWord may insert. With length 60 and used at 50, a word of 9 passes and still ends
    // inside the line when it is moved to 51.
    while (used < lineLength - 2) {
        // Skip downwards (wrapping to hi) past words too long for the room
        // left; after a whole round without one the line ends here.
        auto fits = [&] { return static_cast<int>(list.word(w).size()) + used < lineLength; };
        // The search can go below first, down to word 1, so a short word from before the range may
        // fill the end of a line.
        for (int tries = 1; !fits() && tries < hi; ++tries)
            w = w == 1 ? hi : w - 1;
        if (!fits())
            break;
        placeWord(r, t, random, list.word(w), used, wordMode);
        // The result lies in first..hi again, even if the search above left that range.
        w = (w + randomBelow(random, static_cast<float>(span))) % range + first;
    }
    if (used == 0)
        return false;

    // Cuts the padding and the blank after the last word before numbering, as they would otherwise
    // count as characters to type.
    t.lineText.resize(static_cast<std::size_t>(used - 1));
    numberLetters(r, t);
    return true;
}

void setLine(SessionRecord& r, LineTables& t, std::string_view text)
{
    clearLineTables(r, t);
    t.lineText = text.substr(0, LineTables::maxPositions);
    numberLetters(r, t);
}

// Shortens the line to what was typed and counts its letters again, keeping their numbers, errors
// and times. Letters not reached drop to a count of 0, so recordLine skips them, and lineChars
// gives scoreLine the typed length for the speed.
void keepTypedPart(SessionRecord& r, LineTables& t, int typed)
{
    typed = std::clamp<int>(typed, 0, static_cast<int>(t.lineText.size()));
    t.lineText.resize(static_cast<std::size_t>(typed));
    std::fill(t.letterCount.begin(), t.letterCount.end(), std::int16_t { 0 });
    for (int p = 1; p <= typed; ++p)
        t.letterCount[static_cast<std::size_t>(t.lineLetter[static_cast<std::size_t>(p)])] += 1;
    if (typed >= 1)
        t.letterCount[static_cast<std::size_t>(t.lineLetter[1])] -= 1;
    r.lineChars = static_cast<std::int16_t>(typed);
}

} // namespace drill::lines

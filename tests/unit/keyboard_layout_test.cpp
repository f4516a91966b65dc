// The keyboard tables of every layout: every key's finger, row and column,
// the character and translation tables between every pair of layouts, the
// teaching orders' rule, and the fingertip geometry.
#include "common/keyboard/keyboard_layouts.h"

#include "common/keyboard/key_positions.h"
#include "common/learner_files/letter_orders.h"
#include "tests/scenario/keyboard_setting_scope.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Checks the tables that buildKeyboardTables fills in a SessionRecord against hand-written maps,
// the rows of layoutTable and the rule for teaching orders. Most tests get a fresh record from
// builtFor, which must set the layout letter before building. Tests then go from a scan code to a
// character through the layout strings, and from that character through k to its finger, row and
// column. The layout strings count from 1, so at1(n) is the character of scan code n.
std::unique_ptr<SessionRecord> builtFor(const char* letter)
{
    auto r = std::make_unique<SessionRecord>();
    r->screenWidth = 80;
    r->keyboardLetter = letter;
    buildKeyboardTables(*r);
    return r;
}

// Which keys each finger strikes, by scan code, with the characters they
// carry unshifted in each layout ('\r' for Enter).
struct FingerKeys {
    // Fingers count from the left little finger, 1 to 4, and from the right index finger, 7 to 10;
    // the space bar belongs to 6, and no key is listed for 5.
    int finger;
    // Runs parallel to both strings: the character at index i sits on the key scanCodes[i].
    std::vector<int> scanCodes;
    std::string_view qwerty;
    std::string_view dvorak;
};

// The scan codes of a finger hold for both layouts and only the characters differ. For finger 2,
// scan code 17 is the second entry, so it carries w in QWERTY and a comma in Dvorak.
const std::vector<FingerKeys> fingerMap {
    { 1, { 2, 16, 30, 44, 43 }, "1qaz\\", "1'a;`" },
    { 2, { 3, 17, 31, 45 }, "2wsx", "2,oq" },
    { 3, { 4, 18, 32, 46 }, "3edc", "3.ej" },
    { 4, { 5, 19, 33, 47, 6, 20, 34, 48 }, "4rfv5tgb", "4puk5yix" },
    { 6, { 57 }, " ", " " },
    { 7, { 8, 22, 36, 50, 7, 21, 35, 49 }, "7ujm6yhn", "7ghm6fdb" },
    { 8, { 9, 23, 37, 51 }, "8ik,", "8ctw" },
    { 9, { 10, 24, 38, 52 }, "9ol.", "9rnv" },
    { 10, { 11, 25, 39, 53, 12, 26, 40, 13, 27, 41, 28 }, "0p;/-['=]`\r", "0lsz\\/-=][\r" },
};

// Screen column of a key cap: each row's caps stand four columns apart.
struct RowColumns {
    int row;
    int firstScanCode;
    int lastScanCode;
    int firstColumn;
};

// Row 4 starts at scan code 43, the key left of z in QWERTY, so z at 44 stands in column 17 + 4 =
// 21. The ranges do not overlap, and Enter (28) and the space bar (57) fall outside them all.
constexpr RowColumns rowColumns[] { { 1, 2, 13, 18 }, { 2, 16, 27, 19 }, { 3, 30, 41, 20 }, { 4, 43, 53, 17 } };

// Finger, row and column arrays are reached through this index, so a lookup starts from a
// character and not from a scan code.
int k(int c) { return keyIndexOf(c); }

} // namespace

TEST(KeyboardLayout, EveryKeyHasItsFingerRowAndColumnInBothLayouts)
{
    for (const char* letter : { "Q", "D" }) {
        SCOPED_TRACE(letter);
        auto r = builtFor(letter);
        std::set<int> scanCodesSeen;
        for (const FingerKeys& keys : fingerMap) {
            std::string_view chars = std::string_view(letter) == "Q" ? keys.qwerty : keys.dvorak;
            // Must stop the test on a mismatch, since the loop below uses one index for both
            // sequences.
            ASSERT_EQ(chars.size(), keys.scanCodes.size());
            for (std::size_t i = 0; i < chars.size(); ++i) {
                int n = keys.scanCodes[i];
                SCOPED_TRACE("scan code " + std::to_string(n));
                scanCodesSeen.insert(n);
                ASSERT_EQ(r->layoutUnshifted.at1(static_cast<std::size_t>(n)), static_cast<unsigned char>(chars[i]));
                if (n == enterScanCode)
                    continue; // Enter is typed but has no position entry
                int shifted = r->layoutShifted.at1(static_cast<std::size_t>(n));
                // The shifted character comes from the built table, not from the map, and must
                // share finger, row and column with the unshifted one.
                for (int c : { static_cast<int>(chars[i]), shifted }) {
                    EXPECT_EQ(r->keyFinger[k(c)], keys.finger) << "character " << char(c);
                    // The space bar lies outside the four rows of rowColumns, so its position is
                    // checked here on its own.
                    if (n == spaceBarScanCode) {
                        EXPECT_EQ(r->keyRow[k(c)], 5);
                        EXPECT_EQ(r->keyColumn[k(c)], 39);
                        continue;
                    }
                    for (const RowColumns& row : rowColumns) {
                        if (n < row.firstScanCode || n > row.lastScanCode)
                            continue;
                        EXPECT_EQ(r->keyRow[k(c)], row.row) << "character " << char(c);
                        // For e in QWERTY, scan code 18 in row 2, this gives 19 + 4 * (18 - 16) =
                        // 27.
                        EXPECT_EQ(r->keyColumn[k(c)], row.firstColumn + 4 * (n - row.firstScanCode)) << "character " << char(c);
                    }
                }
            }
        }
        // The map names every key of the four rows, Enter and the space bar.
        EXPECT_EQ(scanCodesSeen.size(), 12u + 12u + 12u + 11u + 2u);
    }
}

TEST(KeyboardLayout, CharTableGivesBothCharactersShiftAndKeyCap)
{
    // The last four fields follow the order of the entries in a charTable row: unshifted, shifted,
    // whether c needs shift, and key cap. Both characters of a key share the first two and the
    // cap; only the shift flag tells them apart.
    struct Case {
        const char* letter;
        int c;
        int unshifted, shifted, needsShift, keyCap;
    };
    const Case cases[] {
        { "Q", 'A', 'a', 'A', 1, 'A' },
        { "Q", 'a', 'a', 'A', 0, 'A' },
        { "Q", ';', ';', ':', 0, ';' },
        { "Q", ':', ';', ':', 1, ';' },
        { "D", '"', '\'', '"', 1, '\'' },
        { "D", 's', 's', 'S', 0, 'S' },
        { "Q", '\r', '\r', '\r', 0, '\r' },
        { "D", '\r', '\r', '\r', 0, '\r' },
        { "Q", ' ', ' ', ' ', 0, ' ' },
        { "D", ' ', ' ', ' ', 0, ' ' },
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(std::string(t.letter) + " code " + std::to_string(t.c));
        auto r = builtFor(t.letter);
        EXPECT_EQ(r->charTable[t.c][0], t.unshifted);
        EXPECT_EQ(r->charTable[t.c][1], t.shifted);
        EXPECT_EQ(r->charTable[t.c][2], t.needsShift);
        EXPECT_EQ(r->charTable[t.c][3], t.keyCap);
    }
}

TEST(KeyboardLayout, CodesNoKeyProducesMapToThemselvesAndKeepTheirOtherEntries)
{
    // The record is made by hand because the marker values must be in place before the tables are
    // built.
    auto r = std::make_unique<SessionRecord>();
    r->keyboardLetter = "D";
    // The values 5 and 6 only mark the entries: the build must set entries 0 and 1 for a code
    // without a key, but leave 2 and 3 as it found them.
    r->charTable[127][2] = 5;
    r->charTable[127][3] = 6;
    buildKeyboardTables(*r);
    for (int c : { 0, 7, 127 }) {
        EXPECT_EQ(r->charTable[c][0], c);
        EXPECT_EQ(r->charTable[c][1], c);
        EXPECT_EQ(r->typedCharMap[c], c);
    }
    EXPECT_EQ(r->charTable[127][2], 5);
    EXPECT_EQ(r->charTable[127][3], 6);
}

TEST(KeyboardLayout, DvorakTranslatesTypedQwertyAndQwertyIsTheIdentityAgain)
{
    auto r = builtFor("D");
    // Each pair is one physical key: q is at scan code 16, where Dvorak has the apostrophe, and
    // shift carries over, so Q gives the double quote.
    const std::pair<char, char> typed[] {
        { 'q', '\'' }, { 'Q', '"' }, { 'w', ',' }, { 's', 'o' }, { 'z', ';' }, { '`', '[' }, { '\\', '`' },
        { '\r', '\r' }, { ' ', ' ' },
    };
    for (auto [from, to] : typed)
        EXPECT_EQ(r->typedCharMap[static_cast<int>(from)], to) << "typed " << from;

    // Rebuilding in the same record shows that no Dvorak translation is left behind when the
    // learner's layout changes.
    r->keyboardLetter = "Q";
    buildKeyboardTables(*r);
    for (int c = 0; c < 128; ++c)
        EXPECT_EQ(r->typedCharMap[c], c) << "code " << c;
}

TEST(KeyboardLayout, KeyCapsShowLettersAsCapitals)
{
    // The substring starts at scan code 2 and ends at 53. Blanks hold the places of 14, 15, 29 and
    // 42, and the carriage return is Enter at 28; dropping one would shift every later key.
    EXPECT_EQ(builtFor("Q")->layoutKeyCaps.view().substr(1, 52),
              "1234567890-=  QWERTYUIOP[]\r ASDFGHJKL;'` \\ZXCVBNM,./");
    EXPECT_EQ(builtFor("D")->layoutKeyCaps.view().substr(1, 52),
              "1234567890\\=  ',.PYFGCRL/]\r AOEUIDHTNS-[ `;QJKXBMWVZ");
    EXPECT_EQ(builtFor("C")->layoutKeyCaps.view().substr(1, 52),
              "1234567890-=  QWFPGJLUY;[]\r ARSTDHNEIO'` \\ZXCVBKM,./");
    EXPECT_EQ(builtFor("H")->layoutKeyCaps.view().substr(1, 52),
              "1234567890-=  QWFPBJLUY;[]\r ARSTGMNEIO'` \\XCDVZKH,./");
    EXPECT_EQ(builtFor("W")->layoutKeyCaps.view().substr(1, 52),
              "1234567890-=  QDRWBJFUP;[]\r ASHTGYNEOI'` \\ZXMCVKL,./");
}

// Colemak, Colemak-DH and Workman keep QWERTY's key positions and fingers
// by position, but for the angled bottom row of Colemak-DH.
TEST(KeyboardLayout, FurtherLayoutsTakeFingersByPositionButColemakDhsAngle)
{
    struct Angle {
        char key;
        int finger;
    };
    // In Colemak-DH x, c and d sit at scan codes 44 to 46, each struck by the finger one further
    // in than in QWERTY: x at 44 takes finger 2, where QWERTY's z takes 1. The backslash and k, on
    // either side of the angled keys, keep their usual fingers.
    const Angle angle[] = { { 'x', 2 }, { 'c', 3 }, { 'd', 4 }, { 'v', 4 }, { 'z', 4 }, { '\\', 1 }, { 'k', 7 } };
    auto qwerty = builtFor("Q");
    for (const char* letter : { "C", "H", "W" }) {
        SCOPED_TRACE(letter);
        auto r = builtFor(letter);
        for (int n = 2; n <= 53; ++n) {
            int u = r->layoutUnshifted.at1(static_cast<std::size_t>(n));
            int q = qwerty->layoutUnshifted.at1(static_cast<std::size_t>(n));
            // Scan codes that carry no printing key, and Enter, have no position to compare.
            if (u == ' ' || u == '\r')
                continue;
            SCOPED_TRACE("scan code " + std::to_string(n));
            EXPECT_EQ(r->keyRow[k(u)], qwerty->keyRow[k(q)]);
            EXPECT_EQ(r->keyColumn[k(u)], qwerty->keyColumn[k(q)]);
            // Scan codes 44 to 48 are left out for Colemak-DH only, and the angle table below
            // checks them by character. Their rows and columns are still compared above.
            bool angled = std::string_view(letter) == "H" && n >= 44 && n <= 48;
            if (!angled) {
                EXPECT_EQ(r->keyFinger[k(u)], qwerty->keyFinger[k(q)]);
            }
        }
    }
    auto dh = builtFor("H");
    for (Angle a : angle) {
        EXPECT_EQ(dh->keyFinger[k(a.key)], a.finger) << a.key;
        // The shifted character has its own lookup, so it is checked for the same finger.
        EXPECT_EQ(dh->keyFinger[k(dh->charTable[static_cast<int>(a.key)][1])], a.finger) << a.key;
    }
}

// typedCharMap of a learner of layout `learner` at a keyboard that sends
// layout `sent`.
std::array<std::int16_t, 128> translation(const LayoutDefinition& sent, const LayoutDefinition& learner)
{
    // The scope has to stay alive until the tables are built, since the translation depends on
    // both the keyboard's setting and the learner's letter.
    KeyboardSettingScope scope(std::string(sent.settingName).c_str());
    auto r = builtFor(std::string(1, learner.letter).c_str());
    // The record is destroyed on return, so its map is copied out.
    std::array<std::int16_t, 128> map {};
    std::copy(std::begin(r->typedCharMap), std::end(r->typedCharMap), map.begin());
    return map;
}

TEST(KeyboardLayout, EveryPairOfLayoutsTranslatesKeyForKeyAndBack)
{
    for (const LayoutDefinition& sent : layoutTable) {
        for (const LayoutDefinition& learner : layoutTable) {
            SCOPED_TRACE(std::string("keyboard sends ") + sent.letter + ", learner's layout " + learner.letter);
            auto there = translation(sent, learner);
            // The same pair with the roles swapped, which should undo the first translation.
            auto back = translation(learner, sent);
            // Each key gives the learner's character of that key, in both
            // shift states.
            for (std::size_t row = 0; row < sent.rows.size(); ++row) {
                const RowText& from = sent.rows[row];
                const RowText& to = learner.rows[row];
                // Index i means the same physical key in both rows only if they start at the same
                // scan code.
                ASSERT_EQ(from.firstScanCode, to.firstScanCode);
                for (std::size_t i = 0; i < from.unshifted.size(); ++i) {
                    // The cast keeps a character from becoming a negative index where char is
                    // signed.
                    EXPECT_EQ(there[static_cast<unsigned char>(from.unshifted[i])], to.unshifted[i]) << from.unshifted[i];
                    EXPECT_EQ(there[static_cast<unsigned char>(from.shifted[i])], to.shifted[i]) << from.shifted[i];
                }
            }
            // Through one translation and back every character is itself, so
            // every character of the learner's layout is reachable.
            std::set<int> reached;
            for (int c = 0; c < 128; ++c) {
                // With QWERTY sent and a Dvorak learner, q becomes the apostrophe, and the way
                // back turns the apostrophe into q again.
                EXPECT_EQ(back[static_cast<std::size_t>(there[static_cast<std::size_t>(c)])], c) << "code " << c;
                reached.insert(there[static_cast<std::size_t>(c)]);
            }
            // 128 codes with 128 different results make the map a permutation: no two typed
            // characters fall together.
            EXPECT_EQ(reached.size(), 128u);
            // The round trip alone would also accept a map that swaps two characters, so equal
            // layouts are held to the identity.
            if (sent.letter == learner.letter) {
                for (int c = 0; c < 128; ++c)
                    EXPECT_EQ(there[static_cast<std::size_t>(c)], c) << "code " << c;
            }
        }
    }
}

// The teaching orders' rule, as the layout table writes it down, worked
// out from a layout's rows and fingers.
std::string orderByRule(const LayoutDefinition& layout)
{
    auto r = builtFor(std::string(1, layout.letter).c_str());
    auto at = [&](int n) { return static_cast<char>(r->layoutUnshifted.at1(static_cast<std::size_t>(n))); };
    auto finger = [&](int n) { return r->keyFinger[k(at(n))]; };
    // Column within a row, counted from 1: scan codes 16, 30 and 44 give 1, while 43 gives 0 and
    // so falls outside the ten columns. The number row is not handled; callers pass only codes
    // from 16 up.
    auto position = [](int n) { return n >= 43 ? n - 43 : n >= 30 ? n - 29 : n - 15; };
    std::string letters, marks;
    // Ignores characters outside the frequency order and those already taken, so the passes below
    // may overlap and the earliest one decides a character's place. Letters and marks are gathered
    // apart, each in order of arrival.
    auto take = [&](int n) {
        char ch = at(n);
        if (frequencyOrder.find(ch) == std::string_view::npos || letters.find(ch) != std::string::npos || marks.find(ch) != std::string::npos)
            return;
        (ch >= 'a' && ch <= 'z' ? letters : marks) += ch;
    };
    // The keys of finger f in the row from scan code first to last, within
    // the ten columns, from the finger's own column towards the middle.
    auto keysOf = [&](int f, int first, int last) {
        std::vector<int> keys;
        for (int n = first; n <= last; ++n)
            if (position(n) >= 1 && position(n) <= 10 && finger(n) == f)
                keys.push_back(n);
        // Scan codes rise from left to right, which already leads a left finger towards the
        // middle; a right finger needs the reverse, so 7 gives 36 before 35 in the home row.
        if (f >= 7)
            std::reverse(keys.begin(), keys.end());
        return keys;
    };
    // Alternates right and left, and when one finger has more keys its rest follows. In
    // Colemak-DH's bottom row finger 7 has h, k and finger 4 has d, v, z, giving h, d, k, v, z.
    auto pairwise = [&](int rightFinger, int leftFinger, int first, int last) {
        std::vector<int> right = keysOf(rightFinger, first, last), left = keysOf(leftFinger, first, last);
        for (std::size_t i = 0; i < std::max(right.size(), left.size()); ++i) {
            if (i < right.size())
                take(right[i]);
            if (i < left.size())
                take(left[i]);
        }
    };
    // Home keys by pairs of fingers, right before left: index, little, middle, ring. Colemak
    // starts n, t, o, a, e, s, i, r.
    const int home[] = { 36, 33, 39, 30, 37, 32, 38, 31 };
    for (int n : home)
        take(n);
    // Index fingers come next, in home, top and bottom row; their home keys are already taken, so
    // the first pass adds only the inner ones, h and d in Colemak.
    for (auto [first, last] : { std::pair { 30, 41 }, std::pair { 16, 27 }, std::pair { 43, 53 } })
        pairwise(7, 4, first, last);
    // The other fingers need no home row here, as the eight home keys cover theirs within the ten
    // columns.
    for (auto [first, last] : { std::pair { 16, 27 }, std::pair { 43, 53 } })
        for (auto [right, left] : { std::pair { 8, 3 }, std::pair { 9, 2 }, std::pair { 10, 1 } })
            pairwise(right, left, first, last);
    // Sweeps up what the ten columns left out, such as scan code 40 at position 11, and ends with
    // the number row.
    for (auto [first, last] : { std::pair { 30, 41 }, std::pair { 16, 27 }, std::pair { 43, 53 }, std::pair { 2, 13 } })
        for (int n = first; n <= last; ++n)
            take(n);
    // All letters go before all marks, whichever pass found them.
    return letters + marks;
}

TEST(KeyboardLayout, TeachingOrdersFollowTheirRule)
{
    EXPECT_EQ(orderByRule(*layoutOfLetter("C")), colemakOrder);
    EXPECT_EQ(orderByRule(*layoutOfLetter("H")), colemakDhOrder);
    EXPECT_EQ(orderByRule(*layoutOfLetter("W")), workmanOrder);
    // Dvorak's letters by the rule, with x kept for last.
    std::string dvorak = orderByRule(*layoutOfLetter("D")).substr(0, 26);
    // Takes x out of the place the rule gives it, so that appending it below leaves the other 25
    // letters in rule order.
    dvorak.erase(dvorak.find('x'), 1);
    EXPECT_EQ(dvorak + "x", dvorakOrder.substr(0, 26));
    // Each order teaches the 32 characters of the frequency order once.
    for (const LayoutDefinition& layout : layoutTable) {
        std::string order(layout.teachingOrder), all(frequencyOrder);
        // Sorting both makes the comparison ignore order but still catch a missing, extra or
        // repeated character.
        std::sort(order.begin(), order.end());
        std::sort(all.begin(), all.end());
        EXPECT_EQ(order, all) << layout.letter;
    }
}

TEST(KeyboardLayout, GeometryAndFingersAtRest)
{
    auto r = builtFor("Q");
    EXPECT_EQ(r->builtKeyboardLetter, "Q");
    EXPECT_EQ(r->keyboardTopRow, 4);
    EXPECT_EQ(r->keyboardLeftColumn, 12);
    EXPECT_EQ(r->handsTopRow, 16);
    EXPECT_EQ(r->leftHandColumn, 20);
    EXPECT_EQ(r->rightHandColumn, 42);
    EXPECT_EQ(r->fingerBaseRow, 14);
    EXPECT_EQ(r->currentFinger, 1);
    // Entry 0 is padding, so that the finger number is the index.
    const int tips[] { 0, 20, 24, 28, 32, 19, 19, 44, 48, 52, 56 };
    for (int f = 1; f <= 10; ++f) {
        EXPECT_EQ(r->fingerTipPosition[f], tips[f]) << "finger " << f;
        EXPECT_EQ(r->fingerExtension[f], 3) << "finger " << f;
    }
    for (int row = 1; row <= 4; ++row) {
        // The record counts rows from 1, while rowColumns counts from 0.
        EXPECT_EQ(r->rowFirstScanCode[row], rowColumns[row - 1].firstScanCode);
        EXPECT_EQ(r->rowLastScanCode[row], rowColumns[row - 1].lastScanCode);
    }
    EXPECT_EQ(r->fingerSegment, "\xB3 \xB3");
}

// The keyboard tables of both layouts: every key's finger, row and column,
// the character and translation tables, and the fingertip geometry.
#include "common/keyboard/keyboard_layouts.h"

#include "common/keyboard/key_positions.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string_view>
#include <vector>

namespace {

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
    int finger;
    std::vector<int> scanCodes;
    std::string_view qwerty;
    std::string_view dvorak;
};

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

constexpr RowColumns rowColumns[] { { 1, 2, 13, 18 }, { 2, 16, 27, 19 }, { 3, 30, 41, 20 }, { 4, 43, 53, 17 } };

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
            ASSERT_EQ(chars.size(), keys.scanCodes.size());
            for (std::size_t i = 0; i < chars.size(); ++i) {
                int n = keys.scanCodes[i];
                SCOPED_TRACE("scan code " + std::to_string(n));
                scanCodesSeen.insert(n);
                ASSERT_EQ(r->layoutUnshifted.at1(static_cast<std::size_t>(n)), static_cast<unsigned char>(chars[i]));
                if (n == enterScanCode)
                    continue; // Enter is typed but has no position entry
                int shifted = r->layoutShifted.at1(static_cast<std::size_t>(n));
                for (int c : { static_cast<int>(chars[i]), shifted }) {
                    EXPECT_EQ(r->keyFinger[k(c)], keys.finger) << "character " << char(c);
                    if (n == spaceBarScanCode) {
                        EXPECT_EQ(r->keyRow[k(c)], 5);
                        EXPECT_EQ(r->keyColumn[k(c)], 39);
                        continue;
                    }
                    for (const RowColumns& row : rowColumns) {
                        if (n < row.firstScanCode || n > row.lastScanCode)
                            continue;
                        EXPECT_EQ(r->keyRow[k(c)], row.row) << "character " << char(c);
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
    auto r = std::make_unique<SessionRecord>();
    r->keyboardLetter = "D";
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
    const std::pair<char, char> typed[] {
        { 'q', '\'' }, { 'Q', '"' }, { 'w', ',' }, { 's', 'o' }, { 'z', ';' }, { '`', '[' }, { '\\', '`' },
        { '\r', '\r' }, { ' ', ' ' },
    };
    for (auto [from, to] : typed)
        EXPECT_EQ(r->typedCharMap[static_cast<int>(from)], to) << "typed " << from;

    r->keyboardLetter = "Q";
    buildKeyboardTables(*r);
    for (int c = 0; c < 128; ++c)
        EXPECT_EQ(r->typedCharMap[c], c) << "code " << c;
}

TEST(KeyboardLayout, KeyCapsShowLettersAsCapitals)
{
    EXPECT_EQ(builtFor("Q")->layoutKeyCaps.view().substr(1, 52),
              "1234567890-=  QWERTYUIOP[]\r ASDFGHJKL;'` \\ZXCVBNM,./");
    EXPECT_EQ(builtFor("D")->layoutKeyCaps.view().substr(1, 52),
              "1234567890\\=  ',.PYFGCRL/]\r AOEUIDHTNS-[ `;QJKXBMWVZ");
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
    const int tips[] { 0, 20, 24, 28, 32, 19, 19, 44, 48, 52, 56 };
    for (int f = 1; f <= 10; ++f) {
        EXPECT_EQ(r->fingerTipPosition[f], tips[f]) << "finger " << f;
        EXPECT_EQ(r->fingerExtension[f], 3) << "finger " << f;
    }
    for (int row = 1; row <= 4; ++row) {
        EXPECT_EQ(r->rowFirstScanCode[row], rowColumns[row - 1].firstScanCode);
        EXPECT_EQ(r->rowLastScanCode[row], rowColumns[row - 1].lastScanCode);
    }
    EXPECT_EQ(r->fingerSegment, "\xB3 \xB3");
}

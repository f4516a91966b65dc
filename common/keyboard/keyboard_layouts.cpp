// The layout strings of the learner's layout and the tables built from them.
#include "common/keyboard/keyboard_layouts.h"

#include "common/keyboard/hand_tables.h"
#include "common/keyboard/key_positions.h"
#include "common/keyboard/keyboard_geometry.h"
#include "common/keyboard/keyboard_setting.h"

#include <array>

namespace {

// Turns a layout letter into strings indexed by scan code, then derives from them the tables that
// drawing and typing look things up in. buildKeyboardTables fixes the order: the character tables
// read the layout strings back from the record, the hand tables need the geometry, and the key
// positions need the strings, the row bounds and the geometry. The reference strings are passed
// along as a value and are used only for translating typed characters.
struct RowBounds {
    std::int16_t first;
    std::int16_t last;
};

// Both bounds are inclusive: the first three rows have 12 keys each, the bottom row 11.
constexpr std::array<RowBounds, typingRowCount> typingRows { { { 2, 13 }, { 16, 27 }, { 30, 41 }, { 43, 53 } } };

void placeRows(std::string& unshifted, std::string& shifted, const LayoutDefinition& layout)
{
    for (const RowText& row : layout.rows) {
        // Scan code n sits at index n - 1. Each row overwrites exactly as many blanks as it has
        // characters, so later scan codes keep their places.
        unshifted.replace(static_cast<std::size_t>(row.firstScanCode - 1), row.unshifted.size(), row.unshifted);
        shifted.replace(static_cast<std::size_t>(row.firstScanCode - 1), row.shifted.size(), row.shifted);
    }
}

std::string blankScanCodes() { return std::string(scanCodeCount, ' '); }

void putEnter(std::string& text) { text[enterScanCode - 1] = '\r'; }

// Codes of the tables' range (0..127); anything else would be no key's.
std::size_t code(int c) { return static_cast<std::size_t>(c & 0x7F); }

} // namespace

ReferenceLayout buildLayoutStrings(SessionRecord& r, std::string_view letter)
{
    std::string unshifted = blankScanCodes(), shifted = blankScanCodes(), keyCaps = blankScanCodes();
    ReferenceLayout reference { blankScanCodes(), blankScanCodes() };
    putEnter(unshifted);
    putEnter(shifted);
    if (const LayoutDefinition* layout = layoutOfLetter(letter)) {
        placeRows(unshifted, shifted, *layout);
        // Caps start as the unshifted characters, carriage return included; only the layout's
        // capital ranges, ends included, then show the shifted ones.
        keyCaps = unshifted;
        for (const CapitalRange& range : layout->capitals)
            for (int n = range.first; n <= range.last; ++n)
                keyCaps[static_cast<std::size_t>(n - 1)] = shifted[static_cast<std::size_t>(n - 1)];
        // What the machine's keyboard sends, whatever the learner's layout.
        const LayoutDefinition* sent = layoutOfLetter(keyboardSetting().layoutLetter);
        placeRows(reference.unshifted, reference.shifted, *sent);
        putEnter(reference.unshifted);
        putEnter(reference.shifted);
    }
    r.layoutUnshifted = unshifted;
    r.layoutShifted = shifted;
    r.layoutKeyCaps = keyCaps;
    return reference;
}

void buildRowTable(SessionRecord& r)
{
    for (int row = 1; row <= typingRowCount; ++row) {
        r.rowFirstScanCode[row] = typingRows[static_cast<std::size_t>(row - 1)].first;
        r.rowLastScanCode[row] = typingRows[static_cast<std::size_t>(row - 1)].last;
    }
}

void buildCharacterTables(SessionRecord& r, const ReferenceLayout& reference)
{
    // Every character first stands for itself, so one that no key produces passes through
    // unchanged. Columns 2 and 3 are not reset here.
    for (int c = 0; c < 128; ++c) {
        r.charTable[c][0] = static_cast<std::int16_t>(c);
        r.charTable[c][1] = static_cast<std::int16_t>(c);
        r.typedCharMap[c] = static_cast<std::int16_t>(c);
    }
    // Later scan codes overwrite earlier ones; only the blank occurs twice.
    for (std::size_t n = 1; n <= scanCodeCount; ++n) {
        std::size_t u = code(r.layoutUnshifted.at1(n));
        std::size_t s = code(r.layoutShifted.at1(n));
        auto cap = static_cast<std::int16_t>(r.layoutKeyCaps.at1(n));
        // The shifted flag is written first so that a key giving the same character both ways,
        // such as Enter or the blank, ends with 0.
        r.charTable[s][2] = 1;
        r.charTable[u][2] = 0;
        // Both characters of a key share the pair: for a key giving 'a' and 'A', either row holds
        // 97 in column 0 and 65 in column 1.
        r.charTable[u][0] = static_cast<std::int16_t>(u);
        r.charTable[u][1] = static_cast<std::int16_t>(s);
        r.charTable[s][0] = static_cast<std::int16_t>(u);
        r.charTable[s][1] = static_cast<std::int16_t>(s);
        r.charTable[u][3] = cap;
        r.charTable[s][3] = cap;
        std::size_t q = code(static_cast<unsigned char>(reference.unshifted[n - 1]));
        std::size_t typedShifted = code(static_cast<unsigned char>(reference.shifted[n - 1]));
        // Maps what the machine sends to what the learner's layout has on the same key: with
        // QWERTY sent and Dvorak learned, scan code 31 turns 's' into 'o'.
        r.typedCharMap[q] = static_cast<std::int16_t>(u);
        r.typedCharMap[typedShifted] = static_cast<std::int16_t>(s);
    }
}

void buildKeyboardTables(SessionRecord& r)
{
    // Set before the key positions are built, because buildKeyPositions picks the finger
    // exceptions by this letter.
    r.builtKeyboardLetter = r.keyboardLetter;
    r.spaceBarChar = 205;
    ReferenceLayout reference = buildLayoutStrings(r, r.keyboardLetter.view());
    buildRowTable(r);
    // Has to come before the hand tables and key positions, which both start from the frame's top
    // row and left column.
    computeKeyboardGeometry(r);
    buildCharacterTables(r, reference);
    buildHandTables(r);
    buildKeyPositions(r);
}

// The learner's layout as scan-code strings, the finger rule, the row
// table, and the character and translation tables built from them; plus the
// whole table build that `board` runs when the learner's layout letter
// changes. The layouts themselves are the entries of the layout table.
#pragma once

#include "common/record/layout_table.h"
#include "common/record/session_record.h"

#include <cstdint>
#include <string>
#include <string_view>

// Scan-code strings hold one character per scan code 1..83.
constexpr int scanCodeCount = 83;
constexpr int enterScanCode = 28;
constexpr int spaceBarScanCode = 57;
constexpr int typingRowCount = 4;

// Finger 1..10 (left little .. right little) of the key at position p of a
// typing row; rows 1 to 3 count from 1, row 4 from 0.
constexpr std::int16_t fingerForPosition(int p)
{
    if (p < 1)
        return 1;
    if (p == 5)
        return 4;
    if (p == 6)
        return 7;
    if (p > 10)
        return 10;
    return static_cast<std::int16_t>(p);
}

// Finger of the key with scan code n at position p of its typing row: the
// position rule, unless the layout types that key with another finger.
constexpr std::int16_t fingerForKey(const LayoutDefinition* layout, int n, int p)
{
    if (layout)
        for (const FingerException& exception : layout->fingerExceptions)
            if (exception.scanCode == n)
                return exception.finger;
    return fingerForPosition(p);
}

// What the machine's keyboard actually produces (QWERTY unless
// QUILLDECK_KEYBOARD names another layout); only the translation table is
// built from it.
struct ReferenceLayout {
    std::string unshifted;
    std::string shifted;
};

// Sets the three layout strings of the record for the letter; returns the
// reference strings. A letter that names no layout leaves every string
// blank apart from the carriage return of the layout strings.
ReferenceLayout buildLayoutStrings(SessionRecord& r, std::string_view letter);

// The first and last scan code of each typing row.
void buildRowTable(SessionRecord& r);

// `charTable` and `typedCharMap` from the layout strings.
void buildCharacterTables(SessionRecord& r, const ReferenceLayout& reference);

// The whole build for `keyboardLetter`: sets `builtKeyboardLetter` and
// `spaceBarChar`, then the layout strings, the row table, the geometry, the
// character tables, the hand lines with the fingertip tables and the key
// positions.
void buildKeyboardTables(SessionRecord& r);

// Filling the row, column and finger of every character's key.
#include "common/keyboard/key_positions.h"

#include "common/keyboard/hand_tables.h"
#include "common/keyboard/keyboard_geometry.h"
#include "common/keyboard/keyboard_layouts.h"

#include <cstdint>

namespace {

void setKey(SessionRecord& r, int characterCode, int row, int column, int finger)
{
    int k = keyIndexOf(characterCode);
    if (k < 0 || k > 96)
        return;
    r.keyRow[k] = static_cast<std::int16_t>(row);
    r.keyColumn[k] = static_cast<std::int16_t>(column);
    r.keyFinger[k] = static_cast<std::int16_t>(finger);
}

// Columns from the frame's left border to the key cap before a row's
// first finger column.
int rowIndent(int row, int w) { return row <= 3 ? 2 * w + row - 2 : 2 * w + 2; }

} // namespace

void buildKeyPositions(SessionRecord& r)
{
    int w = keySpacingFor(r.screenWidthSelector);
    // The space bar: its drawn middle.
    setKey(r, ' ', spaceBarRow, (9 * w + 9) / 2 + 2 * w + r.keyboardLeftColumn + 3, rightThumb);

    const LayoutDefinition* layout = layoutOfLetter(r.builtKeyboardLetter.view());
    for (int row = 1; row <= typingRowCount; ++row) {
        // The bottom row's first key sits left of the little finger's column.
        int p = row == 4 ? 0 : 1;
        for (int n = r.rowFirstScanCode[row]; n <= r.rowLastScanCode[row]; ++n, ++p) {
            int column = r.keyboardLeftColumn + rowIndent(row, w) + (p - 1) * (w + 1) + 1;
            int finger = fingerForKey(layout, n, p);
            setKey(r, r.layoutUnshifted.at1(static_cast<std::size_t>(n)), row, column, finger);
            setKey(r, r.layoutShifted.at1(static_cast<std::size_t>(n)), row, column, finger);
        }
    }
}

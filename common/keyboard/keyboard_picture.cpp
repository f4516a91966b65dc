// Drawing the title, the keyboard and the hands.
#include "common/keyboard/keyboard_picture.h"

#include "common/keyboard/keyboard_geometry.h"
#include "common/keyboard/keyboard_layouts.h"
#include "common/dialogues/prompts.h"

#include <array>
#include <string>

namespace {

// Paints the lesson screen from values already in the record: box strings, key caps, row bounds
// and hand lines, so buildKeyboardTables must have run first. drawLessonPicture clears the screen
// and then draws title, keyboard and hands, each placed by absolute row and column. Only the
// frame's spacing and inner width are computed afresh, since the record does not keep them.
constexpr int titleRow = 2;
// The text fills columns 36 to 44, about the middle of 80.
constexpr int titleIndent = 35;
constexpr std::string_view titleText = "QUILLDECK";

constexpr int shiftArrow = 24;
constexpr std::string_view enterMark = "<";

// How each typing row is drawn: the blanks after the left border are
// spacingBlanks * w + extraBlanks; the bottom row is framed by the two Shift
// arrows, the two middle rows end in the Enter key's mark.
struct KeyRowStyle {
    int spacingBlanks;
    int extraBlanks;
    bool shiftArrows;
    bool enterMark;
};

// These indents must agree with buildKeyPositions. At w = 3 with the frame at column 12, the first
// caps stand in columns 18, 19, 20 and 17; the last counts the arrow drawn before its blanks.
constexpr std::array<KeyRowStyle, typingRowCount> keyRowStyles { {
    { 2, -1, false, false },
    { 2, 0, false, true },
    { 2, 1, false, true },
    { 1, 0, true, false },
} };

// Leaves the normal colour set, so whatever is printed next needs no reset.
void printReverse(ProgramContext& c, std::string_view text)
{
    setReverseColour(c);
    c.con().print(text);
    setNormalColour(c);
}

std::string repeated(std::string_view text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

} // namespace

void drawTitle(ProgramContext& c)
{
    c.con().locate(titleRow, 1);
    c.con().spaces(titleIndent);
    c.con().print(titleText);
}

void drawKeyboard(ProgramContext& c)
{
    SessionRecord& r = c.r;
    Console& con = c.con();
    KeyboardGeometry g = computeKeyboardGeometry(r);
    int w = g.keySpacing;
    int left = r.keyboardLeftColumn;
    int inner = g.frameInnerWidth;
    // With left = 12 and inner = 56 the right border is column 69.
    int rightBorder = left + inner + 1;
    setNormalColour(c);

    con.locate(r.keyboardTopRow, left);
    con.print(r.boxTopLeft.str() + repeated(r.boxHorizontal, inner) + r.boxTopRight.str());

    for (int row = 1; row <= typingRowCount; ++row) {
        const KeyRowStyle& style = keyRowStyles[static_cast<std::size_t>(row - 1)];
        con.locate(r.keyboardTopRow + row, left);
        con.print(r.boxVertical);
        if (style.shiftArrows)
            printReverse(c, chr(shiftArrow));
        con.spaces(style.spacingBlanks * w + style.extraBlanks);
        // Each key takes w + 1 columns, the step buildKeyPositions uses between neighbouring keys.
        for (int n = r.rowFirstScanCode[row]; n <= r.rowLastScanCode[row]; ++n) {
            con.print(chr(r.layoutKeyCaps.at1(static_cast<std::size_t>(n))));
            con.spaces(w);
        }
        if (style.shiftArrows)
            printReverse(c, chr(shiftArrow));
        if (style.enterMark) {
            // Rows end at different columns, so the mark and the border are located afresh instead
            // of following the last key; the mark goes just inside the border.
            con.locate(r.keyboardTopRow + row, rightBorder - 1);
            printReverse(c, enterMark);
        }
        con.locate(r.keyboardTopRow + row, rightBorder);
        con.print(r.boxVertical);
    }

    // This is a screen row, 4 + 5 = 9, whereas the key tables store the row within the picture, 5.
    int spaceBarRow = r.keyboardTopRow + 5;
    con.locate(spaceBarRow, left);
    con.print(r.boxVertical);
    con.spaces(2 * w + 2);
    // At w = 3 the bar is 36 columns wide, 21 to 56; buildKeyPositions aims at its middle, column
    // 39, so both formulas have to change together.
    con.print(repeated(chr(r.spaceBarChar), 9 * w + 9));
    con.locate(spaceBarRow, rightBorder);
    con.print(r.boxVertical);

    con.locate(r.keyboardTopRow + 6, left);
    con.print(r.boxBottomLeft.str() + repeated(r.boxHorizontal, inner) + r.boxBottomRight.str());
}

void drawHands(ProgramContext& c)
{
    SessionRecord& r = c.r;
    setNormalColour(c);
    for (int i = 1; i <= 6; ++i) {
        // Lines count from 1, so the first is drawn one row below handsTopRow: rows 17 to 22 when
        // that is 16.
        c.con().locate(r.handsTopRow + i, r.leftHandColumn);
        c.con().print(r.leftHandLines[i]);
        c.con().locate(r.handsTopRow + i, r.rightHandColumn);
        c.con().print(r.rightHandLines[i]);
    }
}

void drawLessonPicture(ProgramContext& c)
{
    setNormalColour(c);
    c.con().cls();
    drawTitle(c);
    drawKeyboard(c);
    drawHands(c);
}

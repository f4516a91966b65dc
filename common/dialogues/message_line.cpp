// Centred messages on the message row, their pauses, and clearing rows.
#include "common/dialogues/message_line.h"

#include "common/routines/delay.h"
#include "common/text/numeric.h"
#include "common/dialogues/prompts.h"

// Blanks parts of rows and writes centred messages, with clearToLineEnd as the step that the other
// routines build on. messageShown links the last two: showMessage sets it, and clearMessage
// returns at once unless it is 1.
void clearToLineEnd(ProgramContext& c)
{
    Console& con = c.con();
    int last = con.row() >= 24 ? screenColumns - 1 : screenColumns;
    int row = con.row(), column = con.column();
    // From column 70 of row 10 this is 80 - 70 + 1 = 11 blanks, the cursor's own column included.
    con.spaces(last - column + 1);
    // Writing column 80 moves the cursor on; stay on the row as the screen does.
    if (con.row() != row)
        con.locate(row, screenColumns);
}

void clearRow(ProgramContext& c, int row)
{
    setNormalColour(c);
    c.con().locate(row, 1);
    clearToLineEnd(c);
}

void clearRows(ProgramContext& c, int firstRow)
{
    Console& con = c.con();
    int row = con.row(), column = con.column();
    setNormalColour(c);
    for (int r = firstRow; r <= c.r.bottomRow; ++r) {
        con.locate(r, 1);
        clearToLineEnd(c);
    }
    con.locate(row, column);
}

void showMessage(ProgramContext& c, std::string_view text)
{
    Console& con = c.con();
    c.messageText = std::string(text);
    con.locate(c.r.messageRow, 1);
    // The blanks start in column 1, so they also wipe what stood left of the message. A
    // screenWidth of 0, as in an empty record, counts as 80.
    con.spaces(fnCenter(static_cast<int>(text.size()), c.r.screenWidth ? c.r.screenWidth : 80));
    con.print(text);
    clearToLineEnd(c);
    c.messageShown = 1;
    if (c.r.screenId == 1 && c.r.showNotice == 1) {
        clearRows(c, 24);
        c.r.showNotice = 0;
    }
}

void clearMessage(ProgramContext& c)
{
    if (c.messageShown != 1)
        return;
    clearRows(c, c.r.messageRow);
    c.messageShown = 0;
    pauseUnits(c, 300);
}

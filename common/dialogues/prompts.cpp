// Colours, notices and the quit confirmation prompt.
#include "common/dialogues/prompts.h"

#include "common/dialogues/field_editor.h"
#include "common/dialogues/message_line.h"
#include "common/text/numeric.h"

#include <cstdio>

// Sets the screen colours and draws the notices around a quit and around drill's word-list
// problems. quitDialogue drives the quit part: confirmationPrompt asks and returns the answer,
// clearConfirmationPrompt wipes the question after a y or n, and quitUpdatingNotice follows a yes
// given in a lesson. The problem reports start at lineRow and work downwards, mostly through
// clearRestOfRow.
void setNormalColour(ProgramContext& c) { c.con().setColour(7, 0); }
void setReverseColour(ProgramContext& c) { c.con().setColour(0, 7); }
void setBrightColour(ProgramContext& c) { c.con().setColour(15, 0); }
void setBlinkingColour(ProgramContext& c) { c.con().setColour(23, 0); }

WaitPlace waitPlace(const SessionRecord& r) { return { r.messageRow + 1, fnCenter(WaitPlace::width, r.screenWidth) }; }

WaitPlace titleScreenWaitPlace(const SessionRecord& r) { return { titleScreenWaitRow, fnCenter(WaitPlace::width, r.screenWidth) }; }

void showWait(ProgramContext& c, WaitPlace at)
{
    c.con().locate(at.row, at.column);
    setBlinkingColour(c);
    c.con().print("Wait...");
    setNormalColour(c);
}

void showWaitKeepCursor(ProgramContext& c, WaitPlace at)
{
    // Only the cursor is put back; the colour stays normal, as showWait leaves it.
    int row = c.con().row(), column = c.con().column();
    showWait(c, at);
    c.con().locate(row, column);
}

namespace {

// Blanks the cursor's row from the cursor to its end, keeping the cursor.
void blankRowKeepCursor(ProgramContext& c)
{
    Console& con = c.con();
    int row = con.row(), column = con.column();
    setNormalColour(c);
    clearToLineEnd(c);
    con.locate(row, column);
}

// The prompt, its clearing and the updating notice each choose their row with this test, so
// neither state nor scoreBoardShown may change between them, or the wrong row is cleared.
bool onScoreBoard(ProgramContext& c) { return c.r.state == stages::lesson && c.scoreBoardShown; }

} // namespace

std::string confirmationPrompt(ProgramContext& c)
{
    Console& con = c.con();
    if (onScoreBoard(c)) {
        con.locate(22, 18);
        setReverseColour(c);
        con.spaces(46);
        setNormalColour(c);
        con.locate(22, 29);
        con.print(" Are you sure? (y/n):  ");
        // The text has 21 characters up to the colon and two blanks, so from column 29 it ends
        // with the cursor in 52; two back is column 50, the first blank after the colon.
        con.locate(22, con.column() - 2);
    } else {
        // clearConfirmationPrompt repeats this choice of messageRow or row 23; change both
        // together.
        con.locate(c.r.state == stages::lesson ? c.r.messageRow : 23, 1);
        blankRowKeepCursor(c);
        setReverseColour(c);
        con.locate(con.row(), 29);
        con.print(" Are you sure? (y/n):");
        con.locate(con.row(), con.column() + 1);
    }
    setNormalColour(c);
    // The quit keys can arrive while a field is being edited, and editName works on the same
    // fieldText and fieldLength, so both are saved around the one-character answer. keyCode is not
    // put back: quitDialogue reads it afterwards to see a second F7 or ESC.
    std::string kept = c.fieldText;
    std::int16_t keptLength = c.fieldLength;
    c.fieldLength = 1;
    editName(c);
    std::string answer = c.fieldText;
    c.fieldText = kept;
    c.fieldLength = keptLength;
    return answer;
}

void clearConfirmationPrompt(ProgramContext& c)
{
    Console& con = c.con();
    if (onScoreBoard(c)) {
        con.locate(22, 18);
        setReverseColour(c);
        con.spaces(46);
        setNormalColour(c);
    } else if (c.r.state == stages::lesson) {
        con.locate(c.r.messageRow, 1);
        blankRowKeepCursor(c);
    } else {
        con.locate(23, 1);
        setNormalColour(c);
        clearToLineEnd(c);
    }
}

void quitUpdatingNotice(ProgramContext& c)
{
    Console& con = c.con();
    if (onScoreBoard(c)) {
        con.locate(22, 18);
        setNormalColour(c);
        con.print(" ");
        con.print(updatingRecordsText);
        setBlinkingColour(c);
        con.print("Wait ");
        setReverseColour(c);
        con.spaces(65 - con.column());
        // quitDialogue stored the cursor in savedRow and countN before it asked.
        con.locate(c.r.savedRow, c.r.countN);
    } else {
        setNormalColour(c);
        con.locate(c.r.messageRow, 1);
        blankRowKeepCursor(c);
        // The notice is 1 + 33 + 5 = 39 characters long, so it fills columns 20 to 58, about the
        // middle of an 80-column row.
        con.locate(con.row(), 20);
        con.print(" ");
        con.print(updatingRecordsText);
        setBlinkingColour(c);
        con.print("Wait ");
    }
}

namespace {

// Blanks up to the next-to-last column and goes to the start of the next row.
void clearRestOfRow(ProgramContext& c)
{
    Console& con = c.con();
    int width = c.r.screenWidth ? c.r.screenWidth : 80;
    int row = con.row();
    con.spaces(width - con.column() - 1);
    con.locate(row + 1, 1);
}

void clearedRow(ProgramContext& c)
{
    // From column 1 these blanks leave the cursor in column 79, where clearRestOfRow on an
    // 80-column screen adds 80 - 79 - 1 = 0 more and just moves to the next row.
    c.con().spaces(78);
    clearRestOfRow(c);
}

} // namespace

void wordListProblem7(ProgramContext& c, std::string_view fileName)
{
    Console& con = c.con();
    // The width is fixed at 34: 22 characters of text and room for a 12-character file name. The
    // indent does not follow the real length of fileName.
    int indent = fnCenter(34, c.r.screenWidth);
    con.locate(c.r.lineRow, 1);
    con.spaces(indent);
    con.print("Problem 7. Can't find ");
    con.print(fileName);
    clearRestOfRow(c);
    con.spaces(indent);
    con.print("  file.");
    clearRestOfRow(c);
    clearedRow(c);
}

void wordListProblem13(ProgramContext& c, int errorNumber)
{
    Console& con = c.con();
    int indent = fnCenter(38, c.r.screenWidth);
    con.locate(c.r.lineRow, 1);
    con.spaces(indent);
    con.print("Problem 13. Disk I/O error on read or");
    clearRestOfRow(c);
    con.spaces(indent);
    con.print("  write. BASIC Error Message ");
    char number[8];
    // Error 5 gives " 5. " and 57 gives "57. ", so the text keeps its width for one or two digits;
    // snprintf cuts longer output to fit the buffer.
    std::snprintf(number, sizeof number, "%2d. ", errorNumber);
    con.print(number);
    clearRestOfRow(c);
}

void wordListProblem15(ProgramContext& c, std::string_view fileName)
{
    Console& con = c.con();
    int indent = fnCenter(38, c.r.screenWidth);
    con.locate(c.r.lineRow, 1);
    con.spaces(indent);
    con.print("Problem 15. File ");
    con.print(fileName);
    con.print(" contains");
    con.locate(con.row() + 1, 1);
    clearedRow(c);
    con.spaces(indent);
    con.print("  invalid information.");
    clearRestOfRow(c);
}

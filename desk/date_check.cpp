// The date and time check on every pass of the main menu loop: a system
// date before 1985 makes the learner enter a new date and time.
#include "common/routines/clock_functions.h"
#include "common/routines/delay.h"
#include "common/dialogues/field_editor.h"
#include "common/record/key_codes.h"
#include "common/dialogues/message_line.h"
#include "common/dialogues/prompts.h"
#include "desk/desk.h"
#include "desk/messages.h"

namespace desk {

namespace {

constexpr std::string_view firstGoodYear = "1985";

struct Entry {
    const char* resetText;
    const char* label;
    int length;
    const char* improper;
};
constexpr Entry dateEntry { "Reset Date using the format: ", "Date : ", 10, "Improperly formed DATE.  Please redo." };
constexpr Entry timeEntry { "Reset Time using the format: ", "Time : ", 8, "Improperly formed TIME.  Please redo." };

// Blanks the rest of the cursor's row and puts the cursor back.
void blankRestKeepCursor(ProgramContext& c)
{
    int row = c.con().row(), column = c.con().column();
    clearToLineEnd(c);
    c.con().locate(row, column);
}

} // namespace

// False when the stage was abandoned meanwhile (a confirmed quit, Alt+F9
// or the idle time-out).
bool Desk::checkDateTime()
{
    for (;;) {
        ClockBytes now = timeOfDay(c);
        r.clockNow = now;
        r.madeClock = std::string(now.begin(), now.end());
        madeTime = c.p.timeText();
        madeDate = c.p.dateText();
        // The year compared as text: its last four characters.
        std::string_view year = std::string_view(madeDate).substr(madeDate.size() >= 4 ? madeDate.size() - 4 : 0);
        if (year >= firstGoodYear) {
            if (c.messageShown != 0)
                clearRows(c, r.messageRow);
            return true;
        }
        showMessage(c, message::dateWrong);
        if (!enterDateOrTime(true) || !enterDateOrTime(false))
            return r.keyCode == keyCodes::esc && r.abortFlag == 0 && !ending();
        clearRows(c, r.messageRow);
    }
}

// One entry, repeated until the platform takes the answer; false when the
// entry was given up.
bool Desk::enterDateOrTime(bool date)
{
    Console& con = c.con();
    const Entry& entry = date ? dateEntry : timeEntry;
    for (;;) {
        c.messageShown = 1;
        std::string current = date ? c.p.dateText() : c.p.timeText();
        setNormalColour(c);
        con.locate(r.messageRow + 1, 1);
        con.spaces(20);
        con.print(entry.resetText);
        con.print(current);
        blankRestKeepCursor(c);
        con.locate(r.messageRow + 2, 1);
        con.spaces(42);
        con.print(entry.label);
        blankRestKeepCursor(c);
        c.fieldLength = static_cast<std::int16_t>(entry.length);
        r.keyCode = 0;
        r.abortFlag = 0;
        editPrintable(c);
        runQuitDialogue();
        if (ending() || r.abortFlag == 1 || r.keyCode == keyCodes::esc)
            return false;
        std::string answer = c.fieldText.empty() ? current : c.fieldText;
        FileStatus set = date ? c.p.setDate(answer) : c.p.setTime(answer);
        if (set)
            return true;
        c.messageShown = 1;
        con.locate(r.messageRow + 2, 1);
        con.spaces(21);
        con.print(entry.improper);
        clearToLineEnd(c);
        pauseUnits(c, 1000);
        clearRows(c, con.row());
    }
}

} // namespace desk

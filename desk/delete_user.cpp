// "4.  Delete User": the roster with its prompt, the chosen learner's row
// highlighted, the warning screen on which only F10 deletes and ESC
// abandons, and the deletion of the learner's file and roster entry.
#include "common/key_line.h"
#include "common/delay.h"
#include "common/field_editor.h"
#include "common/key_readers.h"
#include "common/message_line.h"
#include "common/numeric.h"
#include "common/prompts.h"
#include "desk/desk.h"
#include "desk/messages.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace desk {

namespace {

constexpr int firstListRow = 7;
constexpr int keyF10 = 10;
constexpr int keyEsc = 99;
constexpr std::string_view noUsersToDelete = "There are no users to delete.  Press ESC to return to Main Menu.";

std::string lowerCase(std::string_view text)
{
    std::string out(text);
    for (char& ch : out)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

} // namespace

LoopEnd Desk::deleteUserLoop()
{
    for (;;) {
        deleteAnswer.clear();
        clearKeyFlags();
        menuChoice = 0;
        for (;;) {
            if (r.screenId == 5)
                clearMessage(c);
            else
                drawDeleteScreen();
            RosterReady ready = ensureRosterLoaded();
            if (ready == RosterReady::dispatch)
                return LoopEnd::dispatch;
            if (ready == RosterReady::redraw)
                continue;
            break;
        }
        listUsers();
        if (userCount <= 0)
            showMessage(c, noUsersToDelete);
        else if (userCount == 1)
            deleteAnswer.assign(1, '1');

        int k = 0;
        while (k == 0) {
            clearKeyFlags();
            promptDeleteUser();
            trimField(c);
            isNumericText(c);
            deleteAnswer = c.fieldText;
            clearMessage(c);
            if (r.abortFlag == 1)
                return LoopEnd::dispatch;
            if (r.keyCode == 1 || r.keyCode == 2) {
                r.keyCode == 1 ? openHelp() : openInstructions();
                if (ending())
                    return LoopEnd::dispatch;
                continue;
            }
            if (r.keyCode == keyEsc)
                return LoopEnd::mainMenu;
            double v = basicVal(deleteAnswer);
            if (c.validNumber && v >= 1 && v <= userCount) {
                k = roundToInt16(v);
                break;
            }
            if (userCount <= 0)
                showMessage(c, noUsersToDelete);
            else
                numberHint();
        }
        deleteAnswer.clear();
        r.currentUser = static_cast<std::int16_t>(k);
        highlightRow(k + firstListRow - 1);
        pauseUnits(c, 200);

        // The warning: ESC leaves for the main menu, F10 deletes, every
        // other key is ignored.
        clearKeyFlags();
        if (r.screenId == 6)
            clearMessage(c);
        else
            drawDeleteWarning();
        showDeleteWarningUser(k);
        for (;;) {
            clearKeyFlags();
            waitKey(c);
            clearMessage(c);
            if (r.keyCode == keyEsc) {
                clearKeyFlags();
                return LoopEnd::mainMenu;
            }
            if (r.keyCode == keyF10)
                break;
        }
        deleteLearner(k);
        if (ending())
            return LoopEnd::dispatch;
    }
}

void Desk::drawDeleteScreen()
{
    Console& con = c.con();
    r.messageRow = 21;
    r.bottomRow = 24;
    setNormalColour(c);
    con.cls();
    con.locate(3, 34);
    setBrightColour(c);
    con.print("DELETE USER");
    setNormalColour(c);
    con.locate(5, 19);
    con.print("Name");
    con.locate(5, 43);
    con.print("Keyboard");
    con.locate(5, 59);
    con.print("Level");
    drawRosterKeyLine();
    r.screenId = 5;
    c.helpTopic = 6;
}

// Columns 13..79 of the row, read back from the screen and printed again
// in bright colour.
void Desk::highlightRow(int row)
{
    Console& con = c.con();
    setBrightColour(c);
    for (int column = 13; column <= 79; ++column) {
        con.locate(row, column);
        con.print(std::string(1, static_cast<char>(con.charAt(row, column))));
    }
    setNormalColour(c);
}

void Desk::drawDeleteWarning()
{
    Console& con = c.con();
    r.messageRow = 22;
    r.bottomRow = 24;
    setNormalColour(c);
    con.cls();
    setBrightColour(c);
    con.locate(6, 33);
    con.print("W A R N I N G");
    setNormalColour(c);
    con.locate(11, 16);
    con.print("about to be deleted from the Quilldeck Roster.");
    setBrightColour(c);
    con.locate(16, 22);
    con.print("Press ESC to abandon this operation.");
    con.locate(18, 39);
    con.print("or");
    con.locate(20, 28);
    con.print("Press F10 to do delete.");
    setNormalColour(c);
    drawKeyLine(c, "                                ESC Main Menu                    F10 Do Delete",
        { { 33, "ESC" }, { 66, "F10" } });
    r.screenId = 6;
}

// Rows 9 and 10 of the warning: the learner's number and name, then the
// keyboard and level.
void Desk::showDeleteWarningUser(int k)
{
    Console& con = c.con();
    const RosterEntry& entry = roster[static_cast<std::size_t>(k)];
    setNormalColour(c);
    con.locate(9, fnCenter(static_cast<int>(entry.rosterName.size()) + 10));
    con.print("User #");
    con.print(std::to_string(k));
    con.print(":  ");
    con.print(entry.rosterName);
    con.locate(10, 1);
    con.spaces(fnCenter(entry.rosterLevel == 2 ? 31 : 27));
    std::string_view level = levelNameOf(entry.rosterLevel);
    con.print("(");
    con.print(entry.rosterKeyboard == "D" ? "Dvorak" : "QWERTY");
    con.print(" keyboard; ");
    con.print(level);
    con.print(")");
}

void Desk::deleteLearner(int k)
{
    // A file that cannot be deleted (already gone, say) does not stop the
    // roster entry's deletion.
    if (learnerFileRemovable(k))
        (void)c.p.files.remove(r.dataDrive.str() + roster[static_cast<std::size_t>(k)].rosterFile);
    for (int i = k + 1; i <= userCount; ++i)
        roster[static_cast<std::size_t>(i - 1)] = roster[static_cast<std::size_t>(i)];
    rosterLoaded = 0;
    userCount = static_cast<std::int16_t>(userCount - 1);
    saveRoster();
    r.currentUser = 0;
}

// Only a learner file of our own form is deleted, and only when no other
// learner's entry names the same file (names match without regard to
// case), so a roster entry can never make desk delete anything else.
bool Desk::learnerFileRemovable(int k) const
{
    const std::string& file = roster[static_cast<std::size_t>(k)].rosterFile;
    if (!isLearnerFileName(file))
        return false;
    std::string name = lowerCase(file);
    for (int i = 1; i <= userCount; ++i)
        if (i != k && lowerCase(roster[static_cast<std::size_t>(i)].rosterFile) == name)
            return false;
    return true;
}

} // namespace desk

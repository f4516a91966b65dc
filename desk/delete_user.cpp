// "4.  Delete User": the roster with its prompt, the chosen learner's row
// highlighted, the warning screen on which only F10 deletes and ESC
// abandons, and the deletion of the learner's file and roster entry.
#include "common/dialogues/key_line.h"
#include "common/routines/delay.h"
#include "common/record/key_codes.h"
#include "common/routines/key_readers.h"
#include "common/dialogues/message_line.h"
#include "common/text/numeric.h"
#include "common/os/file_name.h"
#include "common/dialogues/prompts.h"
#include "common/learner_files/sitting_journal.h"
#include "common/learner_files/test_results.h"
#include "desk/desk.h"
#include "desk/messages.h"

#include <string>

namespace desk {

namespace {

constexpr RosterFrame deleteFrame { "DELETE USER", 34, 5, 21, 5, 6 };
constexpr std::string_view noUsersToDelete = "There are no users to delete.  Press ESC to return to Main Menu.";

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
        listUsersForChoice(deleteAnswer, noUsersToDelete);

        auto chosen = askLearnerNumber(deleteAnswer, &Desk::promptDeleteUser, noUsersToDelete);
        if (!chosen)
            return chosen.error();
        int k = *chosen;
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
            if (r.keyCode == keyCodes::esc) {
                clearKeyFlags();
                return LoopEnd::mainMenu;
            }
            if (r.keyCode == keyCodes::f10)
                break;
            if (quitOnCtrlC() == CtrlCQuit::confirmed)
                return LoopEnd::dispatch;
        }
        deleteLearner(k);
        if (ending())
            return LoopEnd::dispatch;
    }
}

void Desk::drawDeleteScreen() { drawRosterFrame(deleteFrame); }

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
    beginScreen(22, 6, 33, "W A R N I N G");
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
    const RosterEntry& entry = roster_.entry(k);
    setNormalColour(c);
    con.locate(9, fnCenter(static_cast<int>(entry.rosterName.size()) + 10));
    con.print("User #");
    con.print(std::to_string(k));
    con.print(":  ");
    con.print(entry.rosterName);
    con.locate(10, 1);
    std::string text = "(";
    text.append(keyboardName(entry.rosterKeyboard));
    text.append(" keyboard; ");
    text.append(levelNameOf(entry.rosterLevel));
    text.append(")");
    // Centred by its length: 27 or 31 for QWERTY and Dvorak.
    con.spaces(fnCenter(static_cast<int>(text.size())));
    con.print(text);
}

void Desk::deleteLearner(int k)
{
    // Under the directory lock the roster is read again, so the learner
    // is found by file name even when another tutor moved the entries.
    // The entry goes first and the file after, so no kill can leave an
    // entry whose file is gone.
    std::string file = roster_.entry(k).rosterFile;
    r.currentUser = 0;
    std::optional<DirectoryLock> lock = lockLearnerDirectory();
    if (!lock || !rereadRoster())
        return;
    k = roster_.indexOfFile(file);
    if (k == 0)
        return; // already deleted
    bool removable = roster_.fileRemovable(k);
    roster_.remove(k);
    saveRoster(false);
    if (r.abortFlag == 1)
        return;
    // A file that cannot be deleted (already gone, say) does not undo the
    // roster entry's deletion. A link is removed, never what it names.
    std::string prefix = r.dataDrive.str();
    if (removable) {
        (void)c.p.files.remove(prefix + file);
        (void)c.p.files.remove(prefix + journalNameOf(file));
        (void)c.p.files.remove(prefix + testsNameOf(file));
    }
    (void)c.p.files.flushDirectory(prefix + std::string(rosterFileName));
}

} // namespace desk

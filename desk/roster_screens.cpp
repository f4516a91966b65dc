// The roster screens for Begin Lesson and View Statistics, the learner
// list, the learner-number prompt and the copying of a roster entry into
// the session record.
#include "common/dialogues/key_line.h"
#include "common/routines/clock_functions.h"
#include "common/dialogues/field_editor.h"
#include "common/dialogues/message_line.h"
#include "common/dialogues/prompts.h"
#include "desk/desk.h"

#include <cstdio>

namespace desk {

namespace {

constexpr int nameColumn = 19, keyboardColumn = 43, levelColumn = 59;
constexpr int nameWidth = 25;
// The keyboard name and the blanks up to the level: "QWERTY" and 9.
constexpr int keyboardWidth = levelColumn - nameColumn - nameWidth;

constexpr RosterFrame rosterFrame { " QUILLDECK ROSTER ", 30, 5, 21, 2, 5 };
constexpr RosterFrame statisticsFrame { "VIEW SESSION STATISTICS", 28, 5, 21, 3, 5 };

} // namespace

void Desk::drawRosterFrame(const RosterFrame& frame)
{
    Console& con = c.con();
    beginScreen(frame.messageRow, frame.headingRow - 2, frame.titleColumn, frame.title);
    con.locate(frame.headingRow, nameColumn);
    con.print("Name");
    con.locate(frame.headingRow, keyboardColumn);
    con.print("Keyboard");
    con.locate(frame.headingRow, levelColumn);
    con.print("Level");
    drawRosterKeyLine();
    r.screenId = frame.screenId;
    c.helpTopic = frame.helpTopic;
}

void Desk::drawRosterScreen() { drawRosterFrame(rosterFrame); }

void Desk::drawStatisticsRoster() { drawRosterFrame(statisticsFrame); }

// The key line of the roster, add and delete screens.
void Desk::drawRosterKeyLine()
{
    setNormalColour(c);
    drawKeyLine(c, "F1 Help          F2 Instructions          ESC Main Menu          F10 Continue",
        { { 1, "F1" }, { 18, "F2" }, { 43, "ESC" }, { 66, "F10" } });
}

void Desk::listUsers()
{
    Console& con = c.con();
    setNormalColour(c);
    if (roster_.count() <= 0) {
        con.locate(firstListRow, 13);
        con.print(" 1.");
        return;
    }
    for (int k = 1; k <= roster_.count(); ++k) {
        const RosterEntry& entry = roster_.entry(k);
        con.locate(firstListRow + k - 1, 1);
        con.spaces(12);
        char number[16];
        std::snprintf(number, sizeof number, "%2d.   ", k);
        con.print(number);
        con.print(entry.rosterName);
        con.spaces(nameWidth - static_cast<int>(entry.rosterName.size()));
        // The level column stands where it does after "QWERTY" and 9
        // blanks, whatever the layout's name.
        std::string_view keyboard = keyboardName(entry.rosterKeyboard);
        con.print(keyboard);
        con.spaces(keyboardWidth - static_cast<int>(keyboard.size()));
        con.print(levelNameOf(entry.rosterLevel));
        clearToLineEnd(c);
    }
}

void Desk::takeRosterEntry(int k)
{
    ClockBytes now = timeOfDay(c);
    r.madeClock = std::string(now.begin(), now.end());
    const RosterEntry& entry = roster_.entry(k);
    r.userName = entry.rosterName;
    r.userFile = entry.rosterFile;
    userId = entry.rosterId;
    madeDate = entry.rosterDateMade;
    madeTime = entry.rosterTimeMade;
    // The roster reader takes only lines whose letter names a layout.
    r.keyboardLetter = entry.rosterKeyboard;
    r.userLevel = entry.rosterLevel;
    r.currentUser = static_cast<std::int16_t>(k);
}

} // namespace desk

// The starting values coach gives the session record.
#include "common/record/starting_values.h"

#include "common/record/qstr.h"

std::string buildSpecialKeys()
{
    std::string keys(53, ' ');
    for (int i = 1; i <= 40; ++i)
        keys[static_cast<std::size_t>(i - 1)] = static_cast<char>(i <= 10 ? i + 58 : i + 73);
    keys[8] = static_cast<char>(65); // F7 at position 9: the quit key
    keys[6] = static_cast<char>(67); // F9 at position 7
    for (int code = 71; code <= 83; ++code)
        keys[static_cast<std::size_t>(code - 31)] = static_cast<char>(code);
    return keys;
}

void setBoxCharacters(SessionRecord& r)
{
    r.doubleHorizontal = chr(205);
    r.doubleVertical = chr(186);
    r.doubleTopLeft = chr(201);
    r.doubleTopRight = chr(187);
    r.doubleBottomLeft = chr(200);
    r.doubleBottomRight = chr(188);
}

void titleDefaults(SessionRecord& r)
{
    r.screenWidthSelector = 0;
    r.keyboardLetter = "Q";
    r.builtKeyboardLetter = "";
    r.highlightForeground = 0;
    r.highlightBackground = 7;
    r.groupLength = 5;
    r.screenWidth = 80;
    r.spaceBarChar = 205;
    r.rosterCapacity = 0;
}

void giveStartingValues(SessionRecord& r)
{
    r.speedFactor = 1;
    setBoxCharacters(r);
    r.enterTabKeys = std::string { '\r', '\t' };
    r.specialKeys = buildSpecialKeys();
    r.lineRow = 20;
    r.messageRow = 1;
    r.bottomRow = 24;
    titleDefaults(r);
    r.showNotice = 1;
    r.screenId = 1;
    r.workColumn = 21;
    r.nextProgram = "desk";
    r.chainVector = 2;
    r.abortFlag = 0;
    r.state = stages::start;
    r.idleLimit = 20.0f;
    // The time of day comes straight from the platform; the record's
    // routine area is left empty and its address names the record.
    r.clockRoutineAddress = 1;
}

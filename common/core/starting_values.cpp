// The starting values coach gives the session record.
#include "common/core/starting_values.h"

#include "common/core/qstr.h"

// Builds a 53-character table in which a key's 1-based position is its number and the character
// there its scan code: positions 1 to 10 get 59 to 68, 11 to 40 get 84 to 113, and 41 to 53 get 71
// to 83.
std::string buildSpecialKeys()
{
    std::string keys(53, ' ');
    for (int i = 1; i <= 40; ++i)
        keys[static_cast<std::size_t>(i - 1)] = static_cast<char>(i <= 10 ? i + 58 : i + 73);
    // The loop left 67 here and 65 at position 7, so this swap must come after it.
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

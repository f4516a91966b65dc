// QUILLDECK_KEYBOARD: the layout the machine's keyboard sends, "qwerty"
// (the default) or "dvorak". Typed characters are translated from it into
// the learner's layout, so learners of both layouts can share a keyboard
// set to either.
#pragma once

#include <string>
#include <string_view>

inline constexpr const char* keyboardVariable = "QUILLDECK_KEYBOARD";

struct KeyboardSetting {
    char layoutLetter = 'Q'; // "Q" QWERTY or "D" Dvorak, as the roster writes layouts
    bool given = false;      // set to a known value
    bool unknown = false;    // set to something else: the default is used
    std::string text;        // the value as set
};

// The setting from the environment.
KeyboardSetting keyboardSetting();
// The line that reports an unknown value.
std::string unknownKeyboardLine(const KeyboardSetting& setting);

// QUILLDECK_KEYBOARD: the layout the machine's keyboard sends, by the
// layout table's names ("qwerty", the default, "dvorak", "colemak",
// "colemak-dh", "workman"). Typed characters are translated from it into
// the learner's layout, so learners of every layout share a keyboard set to
// any of them.
#pragma once

#include <string>
#include <string_view>

inline constexpr const char* keyboardVariable = "QUILLDECK_KEYBOARD";

struct KeyboardSetting {
    char layoutLetter = 'Q'; // the layout's keyboard letter, as the roster writes layouts
    bool given = false;      // set to a known value
    bool unknown = false;    // set to something else: the default is used
    std::string text;        // the value as set
};

// The setting from the environment.
KeyboardSetting keyboardSetting();
// The line that reports an unknown value.
std::string unknownKeyboardLine(const KeyboardSetting& setting);

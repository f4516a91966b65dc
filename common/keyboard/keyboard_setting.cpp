// Reading QUILLDECK_KEYBOARD, the layout the keyboard sends.
#include "common/keyboard/keyboard_setting.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

KeyboardSetting keyboardSetting()
{
    KeyboardSetting setting;
    const char* value = std::getenv(keyboardVariable);
    if (value == nullptr || *value == '\0')
        return setting;
    setting.text = value;
    std::string lower = setting.text;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    if (lower == "qwerty" || lower == "dvorak") {
        setting.given = true;
        setting.layoutLetter = lower == "dvorak" ? 'D' : 'Q';
    } else {
        setting.unknown = true;
    }
    return setting;
}

std::string unknownKeyboardLine(const KeyboardSetting& setting)
{
    std::string line = "quilldeck: ";
    line.append(keyboardVariable);
    line.append("=");
    line.append(setting.text);
    line.append(" is not qwerty or dvorak; the keyboard is taken to send qwerty.");
    return line;
}

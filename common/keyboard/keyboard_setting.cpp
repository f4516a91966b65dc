// Reading QUILLDECK_KEYBOARD, the layout the keyboard sends.
#include "common/keyboard/keyboard_setting.h"

#include "common/record/layout_table.h"

#include <cstdlib>

// An unset variable and an empty one give the same result: both flags stay false and the letter
// stays 'Q', so there is nothing to report.
KeyboardSetting keyboardSetting()
{
    KeyboardSetting setting;
    const char* value = std::getenv(keyboardVariable);
    if (value == nullptr || *value == '\0')
        return setting;
    setting.text = value;
    if (const LayoutDefinition* layout = layoutOfSetting(setting.text)) {
        setting.given = true;
        setting.layoutLetter = layout->letter;
    } else {
        // The letter keeps its default here, and the rejected text stays in the setting for
        // unknownKeyboardLine to quote.
        setting.unknown = true;
    }
    return setting;
}

std::string unknownKeyboardLine(const KeyboardSetting& setting)
{
    std::string names;
    for (const LayoutDefinition& layout : layoutTable) {
        // Comparing addresses finds the table's last entry, so three names would read "a, b or c".
        if (!names.empty())
            names.append(&layout == &layoutTable.back() ? " or " : ", ");
        names.append(layout.settingName);
    }
    std::string line = "quilldeck: ";
    line.append(keyboardVariable);
    line.append("=");
    line.append(setting.text);
    line.append(" is not ");
    line.append(names);
    line.append("; the keyboard is taken to send qwerty.");
    return line;
}

// QUILLDECK_KEYBOARD set for the life of a scope (unset for nullptr), and
// unset again after it.
#pragma once

#include <cstdlib>

struct KeyboardSettingScope {
    explicit KeyboardSettingScope(const char* value)
    {
        if (value != nullptr)
            setenv("QUILLDECK_KEYBOARD", value, 1);
        else
            unsetenv("QUILLDECK_KEYBOARD");
    }
    ~KeyboardSettingScope() { unsetenv("QUILLDECK_KEYBOARD"); }
    KeyboardSettingScope(const KeyboardSettingScope&) = delete;
    KeyboardSettingScope& operator=(const KeyboardSettingScope&) = delete;
};

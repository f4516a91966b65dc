// The key line on row 25: labels such as "F1 Help" in the current colour,
// with the key names printed over them in reverse video.
#pragma once

#include "common/platform/program_context.h"

#include <initializer_list>
#include <string_view>

struct KeyName {
    int column;
    std::string_view name;
};

// Prints `labels` from row 25, column 1 (never reaching column 80, so the
// screen does not scroll), then each key name in reverse at its column, and
// returns to normal colour.
void drawKeyLine(ProgramContext& c, std::string_view labels, std::initializer_list<KeyName> keys);

// The notice of a character that a field cannot take: shown on the
// message row while the field is edited, says what the field takes, and
// the row is put back as it was when the edit ends.
#pragma once

#include "common/platform/program_context.h"

#include <array>

// One per edit: shown at the first refused character (unless the field
// stands on the message row), withdrawn when the edit ends.
class RefusedNotice {
public:
    void show(ProgramContext& c);
    void withdraw(ProgramContext& c);

private:
    bool shown_ = false;
    int row_ = 0;
    std::array<Cell, screenColumns> kept_ {};
};

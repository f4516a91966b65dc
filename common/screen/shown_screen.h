// What the terminal shows, carried across a hand-off so that the next
// program sends only the cells that change: the screen as last shown and
// the terminal's size then. A size of 0 x 0 means the terminal may show
// anything (nothing shown yet, the size notice, a terminal gone), and the
// next program repaints every cell.
#pragma once

#include "common/screen/screen_buffer.h"

#include <cstdint>

struct ShownScreen {
    ScreenBuffer screen {};
    std::uint16_t rows = 0;
    std::uint16_t cols = 0;

    bool known() const { return rows != 0 && cols != 0; }
    // The terminal, now `terminalRows` x `terminalCols`, still shows it.
    bool showsAt(int terminalRows, int terminalCols) const
    {
        return known() && rows == terminalRows && cols == terminalCols;
    }
};

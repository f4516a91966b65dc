// Printing, locating and colouring on the 80x25 grid of cells.
#include "common/screen/console.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// Writes text into the grid cell by cell: print stamps each character with the current colour and
// calls advance, which wraps after column 80 through newLine, and newLine scrolls at the bottom.
// These methods leave the cursor within 1..25 and 1..80, which print relies on when it indexes the
// grid without a check. numberText and realText build the text of numbers.
void Console::setColour(int foreground, int background)
{
    // Foreground 20 is 16 + 4: blink on, colour 4.
    screen_.colour.blink = (foreground & 16) != 0;
    screen_.colour.foreground = static_cast<std::uint8_t>(foreground & 15);
    screen_.colour.background = static_cast<std::uint8_t>(background & 7);
}

void Console::cls()
{
    Cell blank { ' ', screen_.colour };
    blank.attribute.blink = false;
    screen_.cells.fill(blank);
    screen_.cursorRow = 1;
    screen_.cursorColumn = 1;
}

void Console::locate(int row, int column)
{
    screen_.cursorRow = std::clamp(row, 1, screenRows);
    screen_.cursorColumn = std::clamp(column, 1, screenColumns);
}

void Console::showCursor(bool visible) { screen_.cursorVisible = visible; }

int Console::charAt(int row, int column) const
{
    if (row < 1 || row > screenRows || column < 1 || column > screenColumns)
        return 0;
    return screen_.at(row, column).ch;
}

void Console::advance()
{
    if (++screen_.cursorColumn > screenColumns) {
        screen_.cursorColumn = 1;
        newLine();
        screen_.cursorColumn = 1;
    }
}

void Console::newLine()
{
    screen_.cursorColumn = 1;
    if (++screen_.cursorRow > screenRows) {
        // The destination starts before the source, so this overlapping forward copy is well
        // defined.
        std::copy(screen_.cells.begin() + screenColumns, screen_.cells.end(), screen_.cells.begin());
        // The row scrolled in keeps the blink of the current colour, unlike the blanks of cls.
        Cell blank { ' ', screen_.colour };
        std::fill(screen_.cells.end() - screenColumns, screen_.cells.end(), blank);
        screen_.cursorRow = screenRows;
    }
}

void Console::print(std::string_view text)
{
    for (char c : text) {
        Cell& cell = screen_.at(screen_.cursorRow, screen_.cursorColumn);
        cell.ch = static_cast<std::uint8_t>(c);
        cell.attribute = screen_.colour;
        advance();
    }
}

void Console::printLine(std::string_view text)
{
    print(text);
    newLine();
}

void Console::spaces(int count)
{
    if (count > 0)
        print(std::string(static_cast<std::size_t>(count), ' '));
}

void Console::printNumber(long value) { print(numberText(value) + " "); }

void Console::tab(int column)
{
    column = std::clamp(column, 1, screenColumns);
    // After newLine the cursor is in column 1 and the blanks run from there; when it already
    // stands on the column, spaces gets 0 and prints nothing.
    if (screen_.cursorColumn > column)
        newLine();
    spaces(column - screen_.cursorColumn);
}

std::string numberText(long value)
{
    std::string text(1, value < 0 ? '-' : ' ');
    text += std::to_string(value < 0 ? -value : value);
    return text;
}

std::string realText(double value)
{
    // Rounding to single precision hides the noise of a double: 0.1 + 0.2 comes out as " .3".
    float f = static_cast<float>(value);
    // 1e7 has eight digits, too many for %.7G to write plainly, so it becomes " 1E+07".
    if (f == std::trunc(f) && std::fabs(f) < 1e7f)
        return numberText(static_cast<long>(f));
    char buffer[32];
    // The sign is left off until the end so that the test for a leading "0." works for negatives
    // too: -0.5 goes through "0.5" and ".5" to "-.5".
    std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(std::fabs(f)));
    std::string digits = buffer;
    if (digits.find('E') == std::string::npos && digits.find('.') != std::string::npos) {
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
        if (!digits.empty() && digits.back() == '.')
            digits.pop_back();
        if (digits.rfind("0.", 0) == 0)
            digits.erase(0, 1);
    }
    std::string text(1, f < 0 ? '-' : ' ');
    text += digits;
    return text;
}

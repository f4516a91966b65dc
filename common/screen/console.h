// The text console: an 80x25 grid of code page 437 cells with colours and a
// cursor, written the way the programs write it (print at the cursor,
// locate, colour by foreground and background).
#pragma once

#include "common/screen/screen_buffer.h"

#include <string>
#include <string_view>

class Console {
public:
    ScreenBuffer& buffer() { return screen_; }
    const ScreenBuffer& buffer() const { return screen_; }

    // Foreground 0..31 (16 and above blink), background 0..7.
    void setColour(int foreground, int background);
    void cls();                          // blank the grid in the current colour, cursor home
    void locate(int row, int column);    // 1-based; out-of-range values are clamped
    void showCursor(bool visible);
    int row() const { return screen_.cursorRow; }
    int column() const { return screen_.cursorColumn; }
    int charAt(int row, int column) const; // code at a cell, 0 outside the grid

    // Prints at the cursor in the current colour. A character written in
    // column 80 moves the cursor to the start of the next row; moving below
    // row 25 scrolls the screen up.
    void print(std::string_view text);
    void printLine(std::string_view text); // print, then a new line
    void newLine();
    void spaces(int count);                 // prints `count` blanks
    void printNumber(long value);           // blank or minus, digits, blank
    // Moves to `column` of the current row (a new row when already past it).
    void tab(int column);

private:
    void advance();
    ScreenBuffer screen_ {};
};

// A number as text: a blank or a minus sign, then the digits.
std::string numberText(long value);
// A real as text the way the programs turn numbers into text: a blank or
// minus, up to seven significant digits, no trailing zeros (" .5", " 12.25").
std::string realText(double value);

// The 80x25 text screen as values: cells, the cursor and the current colour.
// The grid is the truth: reading a character back, printing the screen and
// highlighting a row all read it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

constexpr int screenRows = 25;
constexpr int screenColumns = 80;

struct Attribute {
    std::uint8_t foreground = 7; // 0..15
    std::uint8_t background = 0; // 0..7
    bool blink = false;
    friend bool operator==(const Attribute&, const Attribute&) = default;
};

struct Cell {
    std::uint8_t ch = ' '; // code page 437
    Attribute attribute {};
    friend bool operator==(const Cell&, const Cell&) = default;
};

struct ScreenBuffer {
    std::array<Cell, screenRows * screenColumns> cells {};
    int cursorRow = 1;    // 1..25
    int cursorColumn = 1; // 1..80
    bool cursorVisible = false;
    Attribute colour {};

    Cell& at(int row, int column) { return cells[(row - 1) * screenColumns + (column - 1)]; }
    const Cell& at(int row, int column) const { return cells[(row - 1) * screenColumns + (column - 1)]; }
    friend bool operator==(const ScreenBuffer&, const ScreenBuffer&) = default;
};

// One row as code page 437 bytes (80 characters).
std::string rowText(const ScreenBuffer& screen, int row);
// One row as UTF-8 text.
std::string rowUtf8(const ScreenBuffer& screen, int row);
// Attribute letters of one row: '.' normal 7/0, 'R' reverse 0/7, 'B' bright
// 15/0, 'K' blinking 7/0, 'x' anything else.
std::string rowAttributes(const ScreenBuffer& screen, int row);

// A small model of the terminal for the benchmarks: it follows the output a
// program sends to an xterm-like terminal (cursor moves, text, erasing) far
// enough to read the characters on a row, and ignores colours and modes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class VtScreen {
public:
    VtScreen(int rows, int columns);

    // Feeds output bytes; a sequence cut in two is completed by the next call.
    void feed(std::string_view bytes);
    // The characters of row `row` (1-based), as UTF-8.
    std::string row(int row) const;
    // The character at row `row`, column `column` (1-based).
    char32_t at(int row, int column) const;
    // Whether `text` shows on some row (UTF-8).
    bool shows(std::string_view text) const;
    int cursorRow() const { return row_ + 1; }
    int cursorColumn() const { return column_ + 1; }

private:
    void put(char32_t c);
    void control(char final, const std::vector<int>& parameters, bool privateMode);
    void clampCursor();

    int rows_;
    int columns_;
    std::vector<std::u32string> cells_;
    int row_ = 0;
    int column_ = 0;
    char32_t last_ = U' ';
    std::string pending_;
};

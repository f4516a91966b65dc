// Text views of a screen buffer for tests, printing and golden files.
#include "common/screen/screen_buffer.h"

#include "common/text/cp437.h"

// Walks columns 1 to 80 of one row and appends a piece for each cell. rowText and rowAttributes
// give 80 bytes, with column c at index c - 1; rowUtf8 can give more, since a character may take
// several bytes. The row is not checked and must lie in 1..25.
std::string rowText(const ScreenBuffer& screen, int row)
{
    std::string text;
    for (int c = 1; c <= screenColumns; ++c)
        text += static_cast<char>(screen.at(row, c).ch);
    return text;
}

std::string rowUtf8(const ScreenBuffer& screen, int row)
{
    std::string text;
    for (int c = 1; c <= screenColumns; ++c)
        appendUtf8(text, cp437ToUnicode(screen.at(row, c).ch));
    return text;
}

std::string rowAttributes(const ScreenBuffer& screen, int row)
{
    std::string text;
    for (int c = 1; c <= screenColumns; ++c) {
        const Attribute& a = screen.at(row, c).attribute;
        // Stays 'x' when no branch matches, as for a blinking 15/0 cell.
        char letter = 'x';
        if (!a.blink && a.foreground == 7 && a.background == 0)
            letter = '.';
        else if (!a.blink && a.foreground == 0 && a.background == 7)
            letter = 'R';
        else if (!a.blink && a.foreground == 15 && a.background == 0)
            letter = 'B';
        else if (a.blink && a.foreground == 7 && a.background == 0)
            letter = 'K';
        text += letter;
    }
    return text;
}

// Following terminal output far enough to read the characters on screen.
#include "bench/pty/vt_screen.h"

#include <algorithm>

// Turns a stream of terminal output into a grid of characters that can be searched by row. feed
// splits the bytes into plain characters, which put stores at the cursor, and control sequences,
// which control applies to the cursor and the cells. Whatever is cut off at the end of one call
// waits in pending_ for the next. Cursor positions are 0-based inside and 1-based for callers.
// column_ may stand one past the last column after a character is put there, which delays the wrap
// until another character follows.
VtScreen::VtScreen(int rows, int columns)
    : rows_(rows)
    , columns_(columns)
    , cells_(static_cast<std::size_t>(rows), std::u32string(static_cast<std::size_t>(columns), U' '))
{
}

void VtScreen::clampCursor()
{
    // Also brings a cursor waiting past the right edge back to the last column.
    row_ = std::clamp(row_, 0, rows_ - 1);
    column_ = std::clamp(column_, 0, columns_ - 1);
}

void VtScreen::put(char32_t c)
{
    // Wrapping late, as xterm does: the 80th character leaves column_ at 80 and the row unchanged,
    // and only the 81st moves to the next row.
    if (column_ >= columns_) {
        column_ = 0;
        row_ = std::min(row_ + 1, rows_ - 1);
    }
    cells_[static_cast<std::size_t>(row_)][static_cast<std::size_t>(column_)] = c;
    // Kept for the repeat sequence 'b', which prints the latest character again.
    last_ = c;
    ++column_;
}

void VtScreen::control(char final, const std::vector<int>& parameters, bool privateMode)
{
    // Private sequences set modes, such as showing the cursor, and their final letters must not be
    // taken for the ordinary ones.
    if (privateMode)
        return;
    // A missing parameter (-1) and a 0 both give the fallback. "H" alone thus goes to row_ 0,
    // column_ 0, and "5;10H" to row_ 4, column_ 9.
    auto parameter = [&](std::size_t i, int fallback) {
        return i < parameters.size() && parameters[i] > 0 ? parameters[i] : fallback;
    };
    int n = parameter(0, 1);
    std::u32string& line = cells_[static_cast<std::size_t>(std::min(row_, rows_ - 1))];
    switch (final) {
    case 'H':
    case 'f':
        row_ = parameter(0, 1) - 1;
        column_ = parameter(1, 1) - 1;
        break;
    case 'A': row_ -= n; break;
    case 'B': row_ += n; break;
    case 'C': column_ += n; break;
    case 'D': column_ -= n; break;
    case 'G':
    case '`': column_ = n - 1; break;
    case 'd': row_ = n - 1; break;
    case 'b':
        // Goes through put so that it wraps like typed text, and returns without clamping: two
        // repeats from column_ 78 leave it at 80, waiting to wrap.
        for (int i = 0; i < n; ++i)
            put(last_);
        return;
    case 'X':
        // Blanks n cells from the cursor, stopping at the edge; the cursor stays.
        for (int i = column_; i < std::min(columns_, column_ + n); ++i)
            line[static_cast<std::size_t>(i)] = U' ';
        return;
    case 'K': {
        // Here 0 is a mode of its own, so the fallback helper is not used. Mode 0 erases from the
        // cursor to the end, 1 from the start through the cursor, 2 the whole row.
        int mode = parameters.empty() || parameters[0] < 0 ? 0 : parameters[0];
        int from = mode == 0 ? column_ : 0;
        int to = mode == 1 ? column_ + 1 : columns_;
        for (int i = from; i < std::min(to, columns_); ++i)
            line[static_cast<std::size_t>(i)] = U' ';
        return;
    }
    case 'J': {
        int mode = parameters.empty() || parameters[0] < 0 ? 0 : parameters[0];
        for (int r = 0; r < rows_; ++r)
            if (mode == 2 || (mode == 0 && r > row_) || (mode == 1 && r < row_))
                cells_[static_cast<std::size_t>(r)].assign(static_cast<std::size_t>(columns_), U' ');
        // In mode 0 the loop cleared only the rows below; the cursor's row keeps what stands left
        // of the cursor.
        if (mode == 0)
            for (int i = column_; i < columns_; ++i)
                line[static_cast<std::size_t>(i)] = U' ';
        return;
    }
    default: return;
    }
    // Only the cursor moves get here, and they may have gone past any edge.
    clampCursor();
}

void VtScreen::feed(std::string_view bytes)
{
    std::string text = pending_;
    text.append(bytes);
    pending_.clear();
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        if (b == 0x1b) {
            // Each break in this loop leaves i at the start of the unfinished sequence or
            // character, so the end of the method saves it whole.
            if (i + 1 >= text.size())
                break;
            char next = text[i + 1];
            if (next == '[') {
                std::size_t j = i + 2;
                bool privateMode = j < text.size() && (text[j] == '?' || text[j] == '>' || text[j] == '=');
                if (privateMode)
                    ++j;
                std::vector<int> parameters;
                // -1 marks a parameter without digits. "5;10H" stores 5 at the semicolon and 10 at
                // the final letter; a sequence without parameters stores a single -1.
                int value = -1;
                while (j < text.size() && ((text[j] >= '0' && text[j] <= '9') || text[j] == ';' || text[j] == ':')) {
                    if (text[j] == ';' || text[j] == ':') {
                        parameters.push_back(value);
                        value = -1;
                    } else {
                        value = (value < 0 ? 0 : value * 10) + (text[j] - '0');
                    }
                    ++j;
                }
                // Intermediate bytes may stand before the final one and are passed over.
                while (j < text.size() && text[j] >= 0x20 && text[j] <= 0x2f)
                    ++j;
                if (j >= text.size())
                    break;
                parameters.push_back(value);
                control(text[j], parameters, privateMode);
                i = j + 1;
            } else if (next == '(' || next == ')' || next == '*' || next == '+' || next == '#') {
                // These take one more byte, such as the character set chosen, which would
                // otherwise show as text.
                if (i + 2 >= text.size())
                    break;
                i += 3;
            } else if (next == ']') {
                // An operating system command, such as a window title, is dropped up to the bell
                // that ends it.
                std::size_t end = text.find('\a', i);
                if (end == std::string::npos)
                    break;
                i = end + 1;
            } else {
                i += 2;
            }
            pending_.clear();
            continue;
        }
        if (b == '\r') {
            column_ = 0;
        } else if (b == '\n') {
            // A line feed keeps the column; going to the left edge takes a carriage return as
            // well.
            row_ = std::min(row_ + 1, rows_ - 1);
        } else if (b == '\b') {
            column_ = std::max(0, column_ - 1);
        } else if (b < 0x20 || b == 0x7f) {
            // Bells, shifts: nothing to show.
        } else if (b < 0x80) {
            put(b);
        } else {
            // The lead byte gives the length of the UTF-8 sequence and its own low bits, and each
            // further byte adds six. For e2 80 94 that is 2, then 0x80, then 0x2014, the em dash.
            int length = b >= 0xf0 ? 4 : b >= 0xe0 ? 3 : 2;
            if (i + static_cast<std::size_t>(length) > text.size())
                break;
            char32_t c = b & (length == 2 ? 0x1f : length == 3 ? 0x0f : 0x07);
            for (int k = 1; k < length; ++k)
                c = (c << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3f);
            put(c);
            i += static_cast<std::size_t>(length);
            continue;
        }
        ++i;
    }
    if (i < text.size())
        pending_ = text.substr(i);
}

std::string VtScreen::row(int row) const
{
    std::string out;
    // Unlike at, this does not check the row, which must lie between 1 and rows_. Cells are
    // encoded back into UTF-8: 0xe9 becomes c3 a9.
    for (char32_t c : cells_[static_cast<std::size_t>(row - 1)]) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xc0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3f));
        } else {
            out += static_cast<char>(0xe0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (c & 0x3f));
        }
    }
    return out;
}

char32_t VtScreen::at(int row, int column) const
{
    if (row < 1 || row > rows_ || column < 1 || column > columns_)
        return U' ';
    return cells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

bool VtScreen::shows(std::string_view text) const
{
    // Rows are searched one at a time, so text that wraps onto the next row is not found.
    for (int r = 1; r <= rows_; ++r)
        if (row(r).find(text) != std::string::npos)
            return true;
    return false;
}

// Laying out text tables and wrapped lines.
#include "report/text_table.h"
#include "report/text_style.h"

#include <algorithm>

namespace report {

// Measures, aligns and wraps text in display columns rather than bytes, so UTF-8 names and
// coloured texts still line up. formatTable sizes the columns from headings and cells, narrows
// wrapping columns when a width is given, then writes each row over as many lines as its cells
// need. wrapWords splits a text at blanks and passes the words to wrapItems. painted and printable
// prepare single texts, and displayWidth skips the escape sequences that painted adds.
std::string painted(const TextStyle& style, std::string_view sgr, std::string_view text)
{
    if (!style.colour || text.empty())
        return std::string(text);
    return "\x1b[" + std::string(sgr) + "m" + std::string(text) + "\x1b[0m";
}

std::string printable(std::string_view text)
{
    std::string out(text);
    // The casts matter: where char is signed, UTF-8 bytes are negative and would count as below
    // 32. One byte becomes one "?", so the length stays the same.
    for (char& ch : out)
        if (static_cast<unsigned char>(ch) < 32 || static_cast<unsigned char>(ch) == 127)
            ch = '?';
    return out;
}

std::size_t displayWidth(std::string_view text)
{
    std::size_t width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\x1b') {
            // An SGR sequence, ESC [ ... m.
            std::size_t end = text.find('m', i);
            if (end == std::string_view::npos)
                break;
            i = end;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            // Bytes of the form 10xxxxxx continue a code point and add nothing: "Zoë" has 4 bytes
            // and width 3.
            ++width;
        }
    }
    return width;
}

namespace {

// The byte length of the first `columns` code points of `text`.
std::size_t prefixBytes(std::string_view text, std::size_t columns)
{
    std::size_t i = 0;
    for (std::size_t seen = 0; i < text.size(); ++i) {
        // The loop stops on the first byte of the next code point, so no character is split: for
        // "Zoë M" and 3 columns the result is 4.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && seen++ == columns)
            break;
    }
    return i;
}

// A cell's text in pieces of at most `width` columns, broken at blanks
// where it can be, else within a word.
std::vector<std::string> cellPieces(std::string_view text, std::size_t width)
{
    std::vector<std::string> pieces;
    while (displayWidth(text) > width) {
        std::size_t cut = prefixBytes(text, width);
        // One byte past the cut is searched too, so a blank right after a full piece counts: "Anna
        // Maria Lopez" at width 10 gives "Anna Maria" and "Lopez".
        std::size_t blank = text.substr(0, cut + 1).rfind(' ');
        if (blank != std::string_view::npos && blank > 0)
            cut = blank;
        // At least one code point is taken each time, else a width of 0 would loop for ever.
        cut = std::max(cut, prefixBytes(text, 1));
        pieces.push_back(trimmed(std::string(text.substr(0, cut))));
        text.remove_prefix(cut);
        while (!text.empty() && text.front() == ' ')
            text.remove_prefix(1);
    }
    pieces.emplace_back(text);
    return pieces;
}

} // namespace

std::vector<std::string> formatTable(const std::vector<Column>& columns, const std::vector<std::vector<std::string>>& rows, int indent,
    int gap, std::size_t maxWidth)
{
    std::vector<std::size_t> widths;
    for (const Column& c : columns)
        widths.push_back(displayWidth(c.heading));
    // The last cell of a short row is a note that runs on past its column.
    auto isNote = [&](const std::vector<std::string>& row, std::size_t i) { return row.size() < columns.size() && i + 1 == row.size(); };
    // Notes are not measured, so a long one does not widen the column it starts in.
    for (const auto& row : rows)
        for (std::size_t i = 0; i < row.size() && i < widths.size(); ++i)
            if (!isNote(row, i))
                widths[i] = std::max(widths[i], displayWidth(row[i]));

    if (maxWidth > 0) {
        std::size_t total = static_cast<std::size_t>(indent) + static_cast<std::size_t>(gap) * (columns.size() - 1);
        for (std::size_t w : widths)
            total += w;
        for (std::size_t i = 0; i < columns.size() && total > maxWidth; ++i) {
            if (!columns[i].wraps)
                continue;
            // Columns give way from left to right, each by no more than is needed: with total 86,
            // maxWidth 80, a heading of 4 and a width of 12, spare is 8, cut is 6 and the width
            // becomes 6.
            std::size_t spare = widths[i] - std::min(widths[i], displayWidth(columns[i].heading));
            std::size_t cut = std::min(spare, total - maxWidth);
            widths[i] -= cut;
            total -= cut;
        }
    }

    auto line = [&](const std::vector<std::string>& cells, std::size_t noteAt) {
        std::string out(static_cast<std::size_t>(indent), ' ');
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const std::string& cell = cells[i];
            std::string pad(widths[i] - std::min(widths[i], displayWidth(cell)), ' ');
            if (i > 0)
                out += std::string(static_cast<std::size_t>(gap), ' ');
            out += i == noteAt ? cell : columns[i].right ? pad + cell : cell + pad;
        }
        return trimmed(std::move(out));
    };
    std::vector<std::string> lines;
    std::vector<std::string> headings;
    for (const Column& c : columns)
        headings.push_back(c.heading);
    lines.push_back(line(headings, columns.size()));
    for (const auto& row : rows) {
        // Cells beyond the last column are dropped. For a row without a note, noteAt is
        // columns.size(), which no cell index reaches.
        std::size_t cells = std::min(row.size(), columns.size());
        std::size_t noteAt = isNote(row, cells - 1) ? cells - 1 : columns.size();
        // Each cell's pieces; a row takes as many lines as its longest.
        std::vector<std::vector<std::string>> pieces;
        std::size_t height = 1;
        for (std::size_t i = 0; i < cells; ++i) {
            pieces.push_back(columns[i].wraps && i != noteAt ? cellPieces(row[i], widths[i]) : std::vector<std::string> { row[i] });
            height = std::max(height, pieces.back().size());
        }
        for (std::size_t k = 0; k < height; ++k) {
            std::vector<std::string> cellsOfLine;
            // A cell with no piece left gives blanks, so a name in two pieces leaves the other
            // columns empty on its second line.
            for (const auto& p : pieces)
                cellsOfLine.push_back(k < p.size() ? p[k] : std::string());
            lines.push_back(line(cellsOfLine, noteAt));
        }
    }
    return lines;
}

std::vector<std::string> wrapItems(const std::vector<std::string>& items, std::string_view separator, std::size_t width,
    std::string_view first, std::string_view rest)
{
    std::vector<std::string> lines;
    std::string current(first);
    bool empty = true;
    for (const std::string& item : items) {
        // The first item of a line is not checked, so one wider than the width still gets a line.
        // At width 10, "alpha" and "beta" share a line of exactly 10 columns and "gamma" starts
        // the next.
        if (!empty && displayWidth(current) + displayWidth(separator) + displayWidth(item) > width) {
            lines.push_back(trimmed(std::move(current)));
            current = std::string(rest);
            empty = true;
        }
        if (!empty)
            current += separator;
        current += item;
        empty = false;
    }
    lines.push_back(trimmed(std::move(current)));
    return lines;
}

std::vector<std::string> wrapWords(std::string_view text, std::size_t width, std::string_view first, std::string_view rest)
{
    std::vector<std::string> words;
    for (std::size_t at = 0; at < text.size();) {
        // After the last blank find gives npos, which std::min turns into the end of the text. A
        // run of blanks yields no empty words.
        std::size_t end = std::min(text.find(' ', at), text.size());
        if (end > at)
            words.emplace_back(text.substr(at, end - at));
        at = end + 1;
    }
    return wrapItems(words, " ", width, first, rest);
}

std::string trimmed(std::string s)
{
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

} // namespace report

// Laying out columns of text with their widths and alignment.
#include "report/text_table.h"
#include "report/text_style.h"

#include <algorithm>

namespace report {

std::string painted(const TextStyle& style, std::string_view sgr, std::string_view text)
{
    if (!style.colour || text.empty())
        return std::string(text);
    return "\x1b[" + std::string(sgr) + "m" + std::string(text) + "\x1b[0m";
}

std::string printable(std::string_view text)
{
    std::string out(text);
    for (char& ch : out)
        if (static_cast<unsigned char>(ch) < 32 || static_cast<unsigned char>(ch) == 127)
            ch = '?';
    return out;
}

std::size_t displayWidth(const std::string& text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; }));
}

std::vector<std::string> formatTable(const std::vector<Column>& columns, const std::vector<std::vector<std::string>>& rows, int indent, int gap)
{
    std::vector<std::size_t> widths;
    for (const Column& c : columns)
        widths.push_back(displayWidth(c.heading));
    // The last cell of a short row is a note that runs on past its column.
    auto isNote = [&](const std::vector<std::string>& row, std::size_t i) { return row.size() < columns.size() && i + 1 == row.size(); };
    for (const auto& row : rows)
        for (std::size_t i = 0; i < row.size() && i < widths.size(); ++i)
            if (!isNote(row, i))
                widths[i] = std::max(widths[i], displayWidth(row[i]));

    auto line = [&](std::size_t cells, auto cellOf, auto noteAt) {
        std::string out(static_cast<std::size_t>(indent), ' ');
        for (std::size_t i = 0; i < cells; ++i) {
            std::string cell = cellOf(i);
            std::string pad(widths[i] - std::min(widths[i], displayWidth(cell)), ' ');
            if (i > 0)
                out += std::string(static_cast<std::size_t>(gap), ' ');
            out += noteAt(i) ? cell : columns[i].right ? pad + cell : cell + pad;
        }
        return trimmed(std::move(out));
    };
    std::vector<std::string> lines;
    lines.push_back(line(columns.size(), [&](std::size_t i) { return columns[i].heading; }, [](std::size_t) { return false; }));
    for (const auto& row : rows)
        lines.push_back(line(std::min(row.size(), columns.size()), [&](std::size_t i) { return row[i]; },
            [&](std::size_t i) { return isNote(row, i); }));
    return lines;
}

std::string trimmed(std::string s)
{
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

} // namespace report

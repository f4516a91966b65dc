// Plain text tables: columns sized to their widest cell, numbers aligned
// right, texts left; and lines of words or items kept to a width.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace report {

struct Column {
    std::string heading;
    bool right = false;
    // A column that may narrow to keep the table within its width: its
    // cells then go on in the lines below (a long name, say).
    bool wraps = false;
};

// The table's lines, each indented by `indent` blanks, columns `gap`
// blanks apart, without trailing blanks. With a `maxWidth`, wrapping
// columns narrow (down to their heading) until the lines fit it.
std::vector<std::string> formatTable(const std::vector<Column>& columns, const std::vector<std::vector<std::string>>& rows, int indent,
    int gap = 2, std::size_t maxWidth = 0);

// `items` joined by `separator` in lines of at most `width` columns: the
// first line starts with `first`, the others with `rest`. An item is never
// split.
std::vector<std::string> wrapItems(const std::vector<std::string>& items, std::string_view separator, std::size_t width,
    std::string_view first = "", std::string_view rest = "");
// The words of `text` (split at blanks) so wrapped.
std::vector<std::string> wrapWords(std::string_view text, std::size_t width, std::string_view first = "", std::string_view rest = "");

// Display width of UTF-8 text (one column per code point; colour escapes
// take none).
std::size_t displayWidth(std::string_view text);
// The text without its trailing blanks.
std::string trimmed(std::string s);

} // namespace report

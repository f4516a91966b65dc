// Plain text tables: columns sized to their widest cell, numbers aligned
// right, texts left.
#pragma once

#include <string>
#include <vector>

namespace report {

struct Column {
    std::string heading;
    bool right = false;
};

// The table's lines, each indented by `indent` blanks, columns `gap`
// blanks apart, without trailing blanks.
std::vector<std::string> formatTable(const std::vector<Column>& columns, const std::vector<std::vector<std::string>>& rows, int indent, int gap = 2);

// Display width of UTF-8 text (one column per code point).
std::size_t displayWidth(const std::string& text);
// The text without its trailing blanks.
std::string trimmed(std::string s);

} // namespace report

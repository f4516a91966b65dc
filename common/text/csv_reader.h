// Reading a file's text item by item, the way BASIC's INPUT # reads the
// comma-separated form, and line by line like LINE INPUT #.
#pragma once

#include "common/text/file_error.h"

#include <string>
#include <string_view>

class CsvReader {
public:
    CsvReader() = default;
    // The data end at the first Ctrl+Z, as in a DOS text file.
    explicit CsvReader(std::string text);

    // The next text item. Leading blanks and line ends are skipped; a
    // quoted item runs to the closing quote (or, in a damaged line, to the
    // line end) and anything after it up to the separator is dropped; an
    // unquoted item runs to a comma or line end, without trailing blanks.
    // The separator after the item is consumed. Nothing left: error 62.
    FileResult<std::string> text();
    // The next numeric item: like a text item, but ended by a blank too;
    // read as VAL reads it.
    FileResult<double> number();
    // The rest of the current line, its line end consumed.
    FileResult<std::string> line();
    // True when only blanks and line ends remain.
    bool atEnd() const;

private:
    bool skipToItem();
    void skipBlanks();
    void skipSeparator();
    bool atLineEnd() const;
    void skipLineEnd();

    std::string text_;
    std::size_t pos_ = 0;
};

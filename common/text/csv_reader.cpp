// Item-by-item reading of comma-separated text held in memory.
#include "common/text/csv_reader.h"
#include "common/text/number_text.h"

namespace {

constexpr char ctrlZ = 26;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

} // namespace

CsvReader::CsvReader(std::string text)
    : text_(std::move(text))
{
    // Cutting the text once here lets all the reading methods take text_.size() as the end of the
    // data.
    if (auto end = text_.find(ctrlZ); end != std::string::npos)
        text_.resize(end);
}

bool CsvReader::atLineEnd() const { return pos_ < text_.size() && (text_[pos_] == '\r' || text_[pos_] == '\n'); }

// CR LF, a lone CR and a lone LF each end one line.
void CsvReader::skipLineEnd()
{
    // A CR falls through to the last test, which takes the LF of a pair. An LF returns at once, so
    // two LFs in a row stay two line ends.
    if (pos_ < text_.size() && text_[pos_] == '\r')
        ++pos_;
    else if (pos_ < text_.size() && text_[pos_] == '\n') {
        ++pos_;
        return;
    }
    if (pos_ < text_.size() && text_[pos_] == '\n')
        ++pos_;
}

void CsvReader::skipBlanks()
{
    while (pos_ < text_.size() && isBlank(text_[pos_]))
        ++pos_;
}

// A true result guarantees that text_[pos_] exists, which text() and number() rely on. Commas are
// not skipped, since one found here marks an empty item.
bool CsvReader::skipToItem()
{
    while (pos_ < text_.size() && (isBlank(text_[pos_]) || atLineEnd()))
        ++pos_;
    return pos_ < text_.size();
}

// Takes one separator at most, so "a,,b" reads as a, an empty item and b. When neither a comma nor
// a line end follows, only blanks are passed.
void CsvReader::skipSeparator()
{
    skipBlanks();
    if (pos_ < text_.size() && text_[pos_] == ',')
        ++pos_;
    else if (atLineEnd())
        skipLineEnd();
}

// Looks ahead without moving pos_. A remaining comma counts as data.
bool CsvReader::atEnd() const
{
    for (std::size_t i = pos_; i < text_.size(); ++i)
        if (!isBlank(text_[i]) && text_[i] != '\r' && text_[i] != '\n')
            return false;
    return true;
}

FileResult<std::string> CsvReader::text()
{
    if (!skipToItem())
        return std::unexpected(fileError::inputPastEnd);
    std::string item;
    if (text_[pos_] == '"') {
        ++pos_;
        // Commas and blanks inside the quotes are kept. A doubled quote is not an escape: "a""b"
        // gives a, and the rest is dropped.
        while (pos_ < text_.size() && text_[pos_] != '"' && !atLineEnd())
            item += text_[pos_++];
        if (pos_ < text_.size() && text_[pos_] == '"')
            ++pos_;
        while (pos_ < text_.size() && text_[pos_] != ',' && !atLineEnd())
            ++pos_;
    } else {
        while (pos_ < text_.size() && text_[pos_] != ',' && !atLineEnd())
            item += text_[pos_++];
        while (!item.empty() && isBlank(item.back()))
            item.pop_back();
    }
    skipSeparator();
    return item;
}

FileResult<double> CsvReader::number()
{
    if (!skipToItem())
        return std::unexpected(fileError::inputPastEnd);
    if (text_[pos_] == '"') {
        auto quoted = QD_TRY(text());
        // text() has already consumed the separator. Skipping another here would lose an empty
        // item that follows.
        return valOfText(quoted);
    }
    std::size_t start = pos_;
    // Stopping at a blank makes "12 34" two numbers, as skipSeparator() then moves on to the 3.
    while (pos_ < text_.size() && text_[pos_] != ',' && !isBlank(text_[pos_]) && !atLineEnd())
        ++pos_;
    double value = valOfText(std::string_view(text_).substr(start, pos_ - start));
    skipSeparator();
    return value;
}

FileResult<std::string> CsvReader::line()
{
    // Nothing is skipped first, so an empty line gives an empty string and not an error.
    if (pos_ >= text_.size())
        return std::unexpected(fileError::inputPastEnd);
    std::size_t start = pos_;
    while (pos_ < text_.size() && !atLineEnd())
        ++pos_;
    std::string result = text_.substr(start, pos_ - start);
    skipLineEnd();
    return result;
}

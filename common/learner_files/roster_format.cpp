// Reading and writing the roster's lines.
#include "common/learner_files/roster_format.h"

#include "common/os/file_name.h"
#include "common/text/field_text.h"

#include <algorithm>
#include <cctype>

namespace desk {

namespace {

// The quotes are stripped from the text but remembered, because integerItem refuses a number
// written in quotes.
struct Item {
    std::string text;
    bool quoted = false;
};

// Splits a line into its items. A quoted item holds no quotation mark and
// is followed only by blanks before its comma; an unquoted item holds none
// at all. Anything else is a damaged line.
std::optional<std::vector<Item>> splitLine(std::string_view line)
{
    std::vector<Item> items;
    std::size_t pos = 0;
    auto skipBlanks = [&] {
        while (pos < line.size() && line[pos] == ' ')
            ++pos;
    };
    // Each pass reads one item and stops at its comma or at the end of the line. An empty line
    // therefore gives one empty item, and a comma at the end adds an empty one after it.
    for (;;) {
        Item item;
        skipBlanks();
        if (pos < line.size() && line[pos] == '"') {
            std::size_t close = line.find('"', pos + 1);
            if (close == std::string_view::npos)
                return std::nullopt;
            // Blanks inside the quotes belong to the item, while an unquoted item loses those
            // around it.
            item.text = std::string(line.substr(pos + 1, close - pos - 1));
            item.quoted = true;
            pos = close + 1;
            skipBlanks();
            if (pos < line.size() && line[pos] != ',')
                return std::nullopt;
        } else {
            std::size_t comma = std::min(line.find(',', pos), line.size());
            std::string_view raw = line.substr(pos, comma - pos);
            if (raw.find('"') != std::string_view::npos)
                return std::nullopt;
            while (!raw.empty() && raw.back() == ' ')
                raw.remove_suffix(1);
            item.text = std::string(raw);
            pos = comma;
        }
        items.push_back(std::move(item));
        if (pos >= line.size())
            return items;
        ++pos; // the comma
    }
}

// A 16-bit integer written without blanks: an optional sign and digits.
std::optional<std::int16_t> integerItem(const Item& item)
{
    std::string_view t = item.text;
    if (item.quoted || t.empty())
        return std::nullopt;
    std::size_t start = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    // Leading zeros are no digits of the value: "000005" is 5.
    std::size_t first = start;
    // The last character is never skipped, so "000" still leaves one digit and reads as 0.
    while (first + 1 < t.size() && t[first] == '0')
        ++first;
    // Refuses a lone sign. At most five digits after the leading zeros keep the value below
    // 100,000, so the sum cannot overflow a long.
    if (start == t.size() || t.size() - first > 5)
        return std::nullopt;
    long value = 0;
    for (std::size_t i = start; i < t.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(t[i])))
            return std::nullopt;
        value = value * 10 + (t[i] - '0');
    }
    if (t[0] == '-')
        value = -value;
    // The range is tested after the sign is applied, which lets -32768 through but not 32768.
    if (value < -32768 || value > 32767)
        return std::nullopt;
    return static_cast<std::int16_t>(value);
}

// A date or time text: printable characters only.
bool isPlainText(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char ch) {
        unsigned char u = static_cast<unsigned char>(ch);
        return u >= 32 && u < 127 && u != '"';
    });
}

} // namespace

FileResult<RosterHeader> parseRosterHeader(std::string_view line)
{
    auto items = splitLine(line);
    if (!items)
        return std::unexpected(lineMismatch);
    // Too few items is reported as a line cut short, too many as a mismatch; parseRosterEntry
    // makes the same distinction.
    if (items->size() < 4)
        return std::unexpected(lineCutShort);
    if (items->size() > 4)
        return std::unexpected(lineMismatch);
    const auto& f = *items;
    auto count = integerItem(f[0]);
    auto next = integerItem(f[1]);
    // The next number stops at 32766, as do the learner numbers in parseRosterEntry. Both
    // optionals are tested before they are read.
    if (!count || !next || *next < 0 || *next == 32767 || !isPlainText(f[2].text) || !isPlainText(f[3].text))
        return std::unexpected(lineMismatch);
    return RosterHeader { *count, *next, f[2].text, f[3].text };
}

FileResult<RosterEntry> parseRosterEntry(std::string_view line)
{
    auto items = splitLine(line);
    if (!items)
        return std::unexpected(lineMismatch);
    if (items->size() < 7)
        return std::unexpected(lineCutShort);
    if (items->size() > 7)
        return std::unexpected(lineMismatch);
    const auto& f = *items;
    auto id = integerItem(f[2]);
    auto level = integerItem(f[6]);
    // The order of the tests matters: `id` and `level` are read only once they are known to hold a
    // value.
    bool good = isStorableName(f[0].text) && isLearnerFileName(f[1].text) && id && *id >= 0 && *id < 32767 && isPlainText(f[3].text)
        && isPlainText(f[4].text) && layoutOfLetter(f[5].text) != nullptr && level && *level >= 1 && *level <= 3;
    if (!good)
        return std::unexpected(lineMismatch);
    return RosterEntry { f[0].text, f[1].text, *id, f[3].text, f[4].text, f[5].text, *level };
}

// Looks only at the first quoted text, so a name can still be found in a line that
// parseRosterEntry refuses: "Ann" followed by damaged items gives Ann.
std::string nameOfRosterLine(std::string_view line)
{
    std::size_t open = line.find('"');
    // A missing opening mark is carried over into `close`, so the one test below covers both
    // marks.
    std::size_t close = open == std::string_view::npos ? open : line.find('"', open + 1);
    if (close == std::string_view::npos)
        return {};
    std::string_view name = line.substr(open + 1, close - open - 1);
    return isStorableName(name) ? std::string(name) : std::string();
}

std::vector<FieldValue> headerFields(const RosterHeader& h)
{
    return { h.userCount, h.nextUserId, h.rosterDate, h.rosterTime };
}

// The fields come in the order in which parseRosterEntry reads its seven items; a change to one
// needs the same change in the other.
std::vector<FieldValue> entryFields(const RosterEntry& e)
{
    return { e.rosterName, e.rosterFile, e.rosterId, e.rosterDateMade, e.rosterTimeMade, e.rosterKeyboard, e.rosterLevel };
}

std::string storedName(std::string_view typed)
{
    std::string kept = fieldTextAfterTyping(typed, printableCharset, maxNameLength);
    // Outer blanks are removed and inner ones kept: "  Ann " has its first letter at 2 and its
    // last at 4, which gives three characters. A text of blanks alone becomes an empty name.
    std::size_t first = kept.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return kept.substr(first, kept.find_last_not_of(' ') - first + 1);
}

bool isStorableName(std::string_view name)
{
    if (name.empty() || name.size() > static_cast<std::size_t>(maxNameLength))
        return false;
    if (name.front() == ' ' || name.back() == ' ')
        return false;
    // A quotation mark is refused because splitLine would take it for the end of the item. Code
    // 127 is allowed here, though not in isPlainText.
    return std::all_of(name.begin(), name.end(), [](char ch) {
        unsigned char u = static_cast<unsigned char>(ch);
        return u >= 32 && u <= 127 && u != '"';
    });
}

bool isLearnerFileName(std::string_view name)
{
    // The twelve characters are "qd", six from nameAlphabet and ".qdc". The length is tested
    // first, since substr(8) throws on a name shorter than eight.
    if (name.size() != 12 || !equalIgnoringCase(name.substr(0, 2), "qd") || !equalIgnoringCase(name.substr(8), ".qdc"))
        return false;
    std::string_view middle = name.substr(2, 6);
    return std::all_of(middle.begin(), middle.end(), [](char ch) { return nameAlphabet.find(ch) != std::string_view::npos; });
}

} // namespace desk

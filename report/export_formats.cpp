// The report as CSV (a row per sitting) and JSON (an object per learner).
#include "report/export_formats.h"

#include "report/figures.h"
#include "report/timed_tests_report.h"

#include "common/learner_files/letter_orders.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace report {

namespace {

// The learner's columns, then the sitting's.
constexpr std::string_view csvColumns[] = {
    "learner_number", "learner_name", "layout", "level", "sitting", "date", "minutes", "best_speed", "average_speed", "best_accuracy",
    "average_accuracy", "record_best_speed", "record_average_speed", "record_best_accuracy", "record_average_accuracy",
};
// The 15 columns above less the learner's 4. It pads the row of a learner without sittings, so it
// must change with the column list.
constexpr std::size_t sittingColumns = 11;

// A template so that a float is written by its own precision: 0.1f gives 0.1, but widened to
// double first it would give 0.10000000149011612.
template <class Real>
std::string shortest(Real value)
{
    // JSON has no literal for infinity or NaN, so such a value is written as null.
    if (!std::isfinite(value))
        return "null";
    char text[64];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : "null";
}

// The null stands without quotes, so a reader can tell an absent date from a text.
std::string optionalDate(const std::optional<Date>& date) { return date ? jsonString(isoDate(*date)) : "null"; }

std::string optionalReal(const std::optional<double>& value) { return value ? realText(*value) : "null"; }

std::string optionalNumber(const std::optional<int>& value) { return value ? std::to_string(*value) : "null"; }

// A CSV field of a figure: empty where none was measured.
std::string csvFigure(const std::optional<int>& value) { return value ? std::to_string(*value) : ""; }

// Members of one JSON object, written in order.
class JsonObject {
public:
    explicit JsonObject(std::string indent) : indent_(std::move(indent)) { }
    // The value goes in as it stands, so it must already be valid JSON: a number, null, a quoted
    // string or a nested array. Text belongs in text(), which quotes it first.
    JsonObject& raw(std::string_view name, const std::string& value)
    {
        text_ += (text_.empty() ? "" : ",\n") + indent_ + "  " + jsonString(name) + ": " + value;
        return *this;
    }
    JsonObject& text(std::string_view name, std::string_view value) { return raw(name, jsonString(value)); }
    JsonObject& number(std::string_view name, long value) { return raw(name, std::to_string(value)); }
    // The opening brace gets no indent because the caller has already placed it on its line. Only
    // the closing brace is indented, to line up with that line.
    std::string str() const { return "{\n" + text_ + "\n" + indent_ + "}"; }
private:
    std::string indent_;
    std::string text_;
};

// One line of members: {"a": 1, "b": 2}.
class InlineObject {
public:
    // Writes straight into the caller's string, which must outlive this object. The constructor
    // opens the brace and the destructor closes it.
    explicit InlineObject(std::string& out) : out_(out) { out_ += '{'; }
    ~InlineObject() { out_ += '}'; }
    InlineObject& raw(std::string_view name, std::string_view value)
    {
        if (!first_)
            out_ += ", ";
        first_ = false;
        out_ += '"';
        // The name is not escaped here, unlike in JsonObject, so pass only names without quotes,
        // backslashes or control characters.
        out_ += name;
        out_ += "\": ";
        out_ += value;
        return *this;
    }
    InlineObject& number(std::string_view name, long value)
    {
        // The longest 64-bit number takes 20 characters with its sign, so the conversion always
        // fits and its error code needs no test.
        char digits[24];
        auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
        return raw(name, std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }

private:
    std::string& out_;
    bool first_ = true;
};

void sittingJson(std::string& out, const Sitting& s)
{
    // The temporary lives until the semicolon, so the closing brace lands after the last member.
    // Given a name, it would close only at the end of the function.
    InlineObject(out)
        .number("number", s.number)
        .raw("date", optionalDate(s.date))
        .number("date_code", s.dateCode)
        .number("minutes", s.minutes)
        .raw("best_speed", optionalNumber(s.bestSpeed))
        .raw("average_speed", optionalNumber(s.averageSpeed))
        .raw("best_accuracy", optionalNumber(s.bestAccuracy))
        .raw("average_accuracy", optionalNumber(s.averageAccuracy))
        .raw("record_best_speed", optionalNumber(s.recordBestSpeed))
        .raw("record_average_speed", optionalNumber(s.recordAverageSpeed))
        .raw("record_best_accuracy", optionalNumber(s.recordBestAccuracy))
        .raw("record_average_accuracy", optionalNumber(s.recordAverageAccuracy));
}

void keyJson(std::string& out, const KeyFigures& k)
{
    // The key and its characters go through jsonString because a quote or a backslash can be a key
    // of the layout.
    InlineObject(out)
        .raw("key", jsonString(std::string(1, k.key)))
        .raw("characters", jsonString(k.characters))
        .raw("count", realText(k.count))
        .raw("wait_units", realText(k.waitUnits))
        .raw("ms_per_key", optionalReal(k.msPerKey()))
        .raw("wrong_keys", realText(k.wrongKeys))
        .raw("error_share", optionalReal(k.errorShare()));
}

// The write function appends one item to the string it is given instead of returning its own,
// which spares a temporary string for each sitting or key.
template <class Item, class Write>
std::string jsonArray(const std::vector<Item>& items, const std::string& indent, Write write)
{
    if (items.empty())
        return "[]";
    std::string out = "[\n";
    // An estimate of 300 bytes an item to save regrowth; longer items still fit, since the string
    // grows as needed.
    out.reserve(items.size() * 300);
    for (std::size_t i = 0; i < items.size(); ++i) {
        out += indent;
        out += "  ";
        write(out, items[i]);
        out += i + 1 < items.size() ? ",\n" : "\n";
    }
    out += indent;
    out += ']';
    return out;
}

std::string learnerObject(const Learner& l, const std::string& indent)
{
    const desk::PersonalHeader& h = l.header;
    std::optional<LettersLearned> letters = lettersLearned(l);
    Records records = recordsOf(l);
    // Empty when the roster's date or time does not have the expected form; it is then written as
    // null, not as an empty string.
    std::string added = isoDateTime(l.entry.rosterDateMade, l.entry.rosterTimeMade);
    std::vector<KeyFigures> keys;
    // Keys without strokes or wrong keys are left out; the rest keep their keyboard order.
    for (const KeyFigures& k : keyFigures(l))
        if (k.typed())
            keys.push_back(k);
    // The stored list of letters still to learn counts only once a sitting was recorded. Before
    // that the whole teaching order is still to learn.
    std::string toLearn = l.statistics && h.sessionCount > 0 ? l.statistics->letterOrder[1] : std::string(teachingOrderOf(l.entry.rosterKeyboard));
    // The nested arrays below get this indent plus two spaces, so their closing brackets line up
    // with the member names.
    JsonObject o(indent);
    o.number("number", l.number)
        .number("learner_id", l.entry.rosterId)
        .text("name", l.entry.rosterName)
        .text("file", l.entry.rosterFile)
        .text("layout", desk::keyboardName(l.entry.rosterKeyboard))
        .text("keyboard_letter", l.entry.rosterKeyboard)
        .number("level", l.entry.rosterLevel)
        .text("level_name", levelName(l.entry.rosterLevel))
        .raw("added", added.empty() ? "null" : jsonString(added))
        .number("sittings_recorded", h.sessionCount)
        .raw("total_sitting_minutes", realText(h.totalSessionMinutes))
        .raw("total_typing_minutes", realText(h.totalTypingMinutes))
        .raw("best_speed", optionalNumber(records.bestSpeed))
        .raw("average_speed", optionalNumber(records.averageSpeed))
        .raw("best_accuracy", optionalNumber(records.bestAccuracy))
        .raw("average_accuracy", optionalNumber(records.averageAccuracy))
        .number("cycles_completed", h.cyclesCompleted)
        .text("fastest_letters", h.fastestLetters)
        .text("slowest_letters", h.slowestLetters)
        .raw("letters_learned", letters ? std::to_string(letters->learned) : "null")
        .number("teaching_order_length", static_cast<long>(teachingOrderOf(l.entry.rosterKeyboard).size()))
        .text("letters_to_learn", toLearn)
        .raw("first_sitting", optionalDate(firstSittingDate(l)))
        .raw("last_sitting", optionalDate(lastSittingDate(l)))
        .raw("sittings", jsonArray(l.sittings, indent + "  ", sittingJson))
        .raw("keys", jsonArray(keys, indent + "  ", keyJson))
        .raw("tests", timedTestsJson(l, indent + "  "));
    return o.str();
}

} // namespace

std::string realText(double value) { return shortest(value); }
std::string realText(float value) { return shortest(value); }

std::string csvField(std::string_view text)
{
    // Only a comma, a quote or a line break forces quotes; other text goes out unchanged.
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string out = "\"";
    for (char ch : text) {
        // A quote inside a quoted field is doubled, so a"b becomes "a""b".
        if (ch == '"')
            out += '"';
        out += ch;
    }
    return out + "\"";
}

std::string jsonString(std::string_view text)
{
    std::string out = "\"";
    for (char ch : text) {
        // Unsigned, so that the bytes of a UTF-8 letter, 0x80 and up, do not turn negative and
        // pass for control characters below 0x20. They are copied unchanged.
        auto u = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (u < 0x20 || u == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
            out += escaped;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

std::string sittingsCsv(const std::vector<const Learner*>& learners, DateForm dates)
{
    std::string out;
    // A generic lambda, because the header is an array of string views and the other rows are
    // vectors of strings. Fields must arrive already quoted where they need it.
    auto putRow = [&out](const auto& fields) {
        bool first = true;
        for (const auto& f : fields) {
            if (!first)
                out += ',';
            first = false;
            out += f;
        }
        out += "\r\n";
    };
    putRow(csvColumns);
    for (const Learner* l : learners) {
        // The learner's four fields are made once and repeated on each of the learner's rows.
        const std::string learner[] = { std::to_string(l->number), csvField(l->entry.rosterName),
            csvField(desk::keyboardName(l->entry.rosterKeyboard)), csvField(levelName(l->entry.rosterLevel)) };
        std::vector<std::string> row(std::begin(learner), std::end(learner));
        // A learner without sittings still has a row, for a class's sheet.
        if (l->sittings.empty()) {
            // Adds 11 empty fields to the 4, so this row is as wide as the header.
            row.resize(row.size() + sittingColumns);
            putRow(row);
        }
        for (const Sitting& s : l->sittings) {
            // Cuts the row back to the learner's four fields; without this, each sitting would be
            // appended after the one before.
            row.resize(std::size(learner));
            // The tutor's form has a blank for the month's leading zero.
            std::string date = s.date ? dateText(*s.date, dates) : "";
            // Turns " 3-07-24" into "3-07-24"; a date in ISO form starts with a digit and is left
            // alone.
            if (!date.empty() && date.front() == ' ')
                date.erase(0, 1);
            // The order must match csvColumns from "sitting" on, since nothing else ties a value
            // to its heading. These fields hold only digits and signs or are empty, so they need
            // no quoting.
            row.insert(row.end(), { std::to_string(s.number), date, std::to_string(s.minutes), csvFigure(s.bestSpeed),
                csvFigure(s.averageSpeed), csvFigure(s.bestAccuracy), csvFigure(s.averageAccuracy), csvFigure(s.recordBestSpeed),
                csvFigure(s.recordAverageSpeed), csvFigure(s.recordBestAccuracy), csvFigure(s.recordAverageAccuracy) });
            putRow(row);
        }
    }
    return out;
}

std::string learnerJson(const Learner& learner) { return learnerObject(learner, "") + "\n"; }

std::string classJson(const std::vector<const Learner*>& learners)
{
    if (learners.empty())
        return "[]\n";
    std::string out = "[\n";
    // The first indent is written here because learnerObject leaves its opening brace unindented;
    // the same two spaces are passed on for its inner lines.
    for (std::size_t i = 0; i < learners.size(); ++i)
        out += "  " + learnerObject(*learners[i], "  ") + (i + 1 < learners.size() ? ",\n" : "\n");
    return out + "]\n";
}

} // namespace report

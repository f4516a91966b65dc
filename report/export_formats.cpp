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

constexpr std::string_view csvColumns[] = {
    "learner_number", "learner_name", "sitting", "date", "minutes", "best_speed", "average_speed", "best_accuracy", "average_accuracy",
    "record_best_speed", "record_average_speed", "record_best_accuracy", "record_average_accuracy",
};

template <class Real>
std::string shortest(Real value)
{
    if (!std::isfinite(value))
        return "null";
    char text[64];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : "null";
}

std::string optionalDate(const std::optional<Date>& date) { return date ? jsonString(isoDate(*date)) : "null"; }

std::string optionalReal(const std::optional<double>& value) { return value ? realText(*value) : "null"; }

// Members of one JSON object, written in order.
class JsonObject {
public:
    explicit JsonObject(std::string indent) : indent_(std::move(indent)) { }
    JsonObject& raw(std::string_view name, const std::string& value)
    {
        text_ += (text_.empty() ? "" : ",\n") + indent_ + "  " + jsonString(name) + ": " + value;
        return *this;
    }
    JsonObject& text(std::string_view name, std::string_view value) { return raw(name, jsonString(value)); }
    JsonObject& number(std::string_view name, long value) { return raw(name, std::to_string(value)); }
    std::string str() const { return "{\n" + text_ + "\n" + indent_ + "}"; }
private:
    std::string indent_;
    std::string text_;
};

// One line of members: {"a": 1, "b": 2}.
class InlineObject {
public:
    explicit InlineObject(std::string& out) : out_(out) { out_ += '{'; }
    ~InlineObject() { out_ += '}'; }
    InlineObject& raw(std::string_view name, std::string_view value)
    {
        if (!first_)
            out_ += ", ";
        first_ = false;
        out_ += '"';
        out_ += name;
        out_ += "\": ";
        out_ += value;
        return *this;
    }
    InlineObject& number(std::string_view name, long value)
    {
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
    InlineObject(out)
        .number("number", s.number)
        .raw("date", optionalDate(s.date))
        .number("date_code", s.dateCode)
        .number("minutes", s.minutes)
        .number("best_speed", s.bestSpeed)
        .number("average_speed", s.averageSpeed)
        .number("best_accuracy", s.bestAccuracy)
        .number("average_accuracy", s.averageAccuracy)
        .number("record_best_speed", s.recordBestSpeed)
        .number("record_average_speed", s.recordAverageSpeed)
        .number("record_best_accuracy", s.recordBestAccuracy)
        .number("record_average_accuracy", s.recordAverageAccuracy);
}

void keyJson(std::string& out, const KeyFigures& k)
{
    InlineObject(out)
        .raw("key", jsonString(std::string(1, k.key)))
        .raw("characters", jsonString(k.characters))
        .raw("count", realText(k.count))
        .raw("wait_units", realText(k.waitUnits))
        .raw("ms_per_key", optionalReal(k.msPerKey()))
        .raw("wrong_keys", realText(k.wrongKeys))
        .raw("error_share", optionalReal(k.errorShare()));
}

template <class Item, class Write>
std::string jsonArray(const std::vector<Item>& items, const std::string& indent, Write write)
{
    if (items.empty())
        return "[]";
    std::string out = "[\n";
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
    LettersLearned letters = lettersLearned(l);
    std::string added = isoDateTime(l.entry.rosterDateMade, l.entry.rosterTimeMade);
    std::vector<KeyFigures> keys;
    for (const KeyFigures& k : keyFigures(l))
        if (k.typed())
            keys.push_back(k);
    std::string toLearn = l.statistics && h.sessionCount > 0 ? l.statistics->letterOrder[1] : std::string(teachingOrderOf(l.entry.rosterKeyboard));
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
        .number("best_speed", h.bestSpeed)
        .number("average_speed", h.averageSpeed)
        .number("best_accuracy", h.bestAccuracy)
        .number("average_accuracy", h.averageAccuracy)
        .number("cycles_completed", h.cyclesCompleted)
        .text("fastest_letters", h.fastestLetters)
        .text("slowest_letters", h.slowestLetters)
        .number("letters_learned", letters.learned)
        .number("teaching_order_length", letters.total)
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
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string out = "\"";
    for (char ch : text) {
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

std::string sittingsCsv(const std::vector<const Learner*>& learners)
{
    std::string out;
    for (std::string_view column : csvColumns) {
        if (!out.empty())
            out += ',';
        out += column;
    }
    out += "\r\n";
    for (const Learner* l : learners)
        for (const Sitting& s : l->sittings) {
            const std::string fields[] = {
                std::to_string(l->number), csvField(l->entry.rosterName), std::to_string(s.number), s.date ? isoDate(*s.date) : "",
                std::to_string(s.minutes), std::to_string(s.bestSpeed), std::to_string(s.averageSpeed), std::to_string(s.bestAccuracy),
                std::to_string(s.averageAccuracy), std::to_string(s.recordBestSpeed), std::to_string(s.recordAverageSpeed),
                std::to_string(s.recordBestAccuracy), std::to_string(s.recordAverageAccuracy),
            };
            std::string line;
            for (const std::string& f : fields)
                line += (line.empty() ? "" : ",") + f;
            out += line + "\r\n";
        }
    return out;
}

std::string learnerJson(const Learner& learner) { return learnerObject(learner, "") + "\n"; }

std::string classJson(const std::vector<const Learner*>& learners)
{
    if (learners.empty())
        return "[]\n";
    std::string out = "[\n";
    for (std::size_t i = 0; i < learners.size(); ++i)
        out += "  " + learnerObject(*learners[i], "  ") + (i + 1 < learners.size() ? ",\n" : "\n");
    return out + "]\n";
}

} // namespace report

// The learner's timed tests in the text, CSV and JSON forms.
#include "report/timed_tests_report.h"

#include "report/export_formats.h"
#include "report/text_table.h"

namespace report {

namespace {

// Writes timed tests in three forms from the same list of TestResult: aligned table lines, CSV
// rows and a JSON array. In each form a test's number is its position in the learner's list,
// counted from 1. The forms differ when there are no tests: the section has no lines, the CSV
// keeps its header row and the JSON is "[]". An empty test text also reads differently, as "word
// lines" in the table and null in the JSON.
constexpr std::string_view csvColumns[] = {
    "learner_number", "learner_name", "test", "date", "time", "minutes", "text", "gross_wpm", "net_wpm", "accuracy", "characters", "errors",
};

// The text column's widest cell: the table stays within 80 columns.
constexpr std::size_t textWidth = 17;

std::string shortened(std::string text)
{
    // A text of 17 bytes stays whole; one of 18 is cut to 14 and gets three dots, which makes 17
    // again.
    if (text.size() > textWidth) {
        text.resize(textWidth - 3);
        text += "...";
    }
    return text;
}

} // namespace

std::vector<std::string> timedTestsSection(const Learner& l, const TextStyle& style)
{
    if (l.tests.empty())
        return {};
    const std::vector<Column> columns {
        { "#", true }, { "Date", false }, { "Time", false }, { "Min", true }, { "Gross", true }, { "Net", true },
        { "Acc%", true }, { "Chars", true }, { "Errors", true }, { "Text", false },
    };
    std::vector<std::vector<std::string>> rows;
    for (std::size_t i = 0; i < l.tests.size(); ++i) {
        const TestResult& t = l.tests[i];
        rows.push_back({ std::to_string(i + 1), t.date, t.time, std::to_string(t.minutes), std::to_string(t.grossSpeed),
            std::to_string(t.netSpeed), std::to_string(t.accuracy), std::to_string(t.characters), std::to_string(t.errors),
            t.text.empty() ? "word lines" : shortened(printable(t.text)) });
    }
    std::vector<std::string> lines { painted(style, colour::bold, "Timed tests") };
    // No maxWidth is passed, so formatTable narrows nothing here; shortened is what bounds the
    // text column.
    for (std::string& line : formatTable(columns, rows, 2))
        lines.push_back(std::move(line));
    lines.push_back("  Min: minutes. Gross, Net: words per minute, net less the errors per minute.");
    return lines;
}

std::string timedTestsCsv(const std::vector<const Learner*>& learners)
{
    std::string out;
    for (std::string_view column : csvColumns) {
        // out is empty only before the first column, so it tells whether a comma is due.
        if (!out.empty())
            out += ',';
        out += column;
    }
    out += "\r\n";
    for (const Learner* l : learners)
        for (std::size_t i = 0; i < l->tests.size(); ++i) {
            const TestResult& t = l->tests[i];
            // The values must stand in the order of csvColumns, since only their position ties
            // them to the headings. Stored texts go through csvField; the numbers are written as
            // they are.
            const std::string fields[] = {
                std::to_string(l->number), csvField(l->entry.rosterName), std::to_string(i + 1), csvField(t.date), csvField(t.time),
                std::to_string(t.minutes), csvField(t.text), std::to_string(t.grossSpeed), std::to_string(t.netSpeed),
                std::to_string(t.accuracy), std::to_string(t.characters), std::to_string(t.errors),
            };
            for (std::size_t f = 0; f < std::size(fields); ++f) {
                if (f != 0)
                    out += ',';
                out += fields[f];
            }
            out += "\r\n";
        }
    return out;
}

std::string timedTestsJson(const Learner& l, const std::string& indent)
{
    if (l.tests.empty())
        return "[]";
    // The opening bracket has no indent, so the array can follow a key on the same line. The
    // closing one gets `indent`, and no newline follows it.
    std::string out = "[\n";
    for (std::size_t i = 0; i < l.tests.size(); ++i) {
        const TestResult& t = l.tests[i];
        const std::pair<std::string_view, std::string> members[] = {
            { "number", std::to_string(i + 1) },
            { "date", jsonString(t.date) },
            { "time", jsonString(t.time) },
            { "minutes", std::to_string(t.minutes) },
            { "text", t.text.empty() ? std::string("null") : jsonString(t.text) },
            { "gross_wpm", std::to_string(t.grossSpeed) },
            { "net_wpm", std::to_string(t.netSpeed) },
            { "accuracy", std::to_string(t.accuracy) },
            { "characters", std::to_string(t.characters) },
            { "errors", std::to_string(t.errors) },
        };
        out += indent;
        out += "  {";
        for (const auto& [name, value] : members) {
            // "number" must stay the first member, as its name marks the one place where no comma
            // goes before.
            if (name != "number")
                out += ", ";
            out += jsonString(name);
            out += ": ";
            out += value;
        }
        // JSON allows no comma after the last item.
        out += i + 1 < l.tests.size() ? "},\n" : "}\n";
    }
    out += indent;
    out += ']';
    return out;
}

} // namespace report

// Writing and reading the file of a learner's timed tests.
#include "common/learner_files/test_results.h"

#include <charconv>
#include <optional>

namespace {

// A field as the file holds it: quoted when it holds a comma or a
// quotation mark; control characters never reach the file.
std::string field(std::string_view text)
{
    std::string clean;
    // Replacing line breaks keeps each test on one line, since readTestResults splits at every
    // line break before it looks at quotation marks.
    for (char ch : text)
        clean += static_cast<unsigned char>(ch) < 32 || ch == 127 ? '?' : ch;
    if (clean.find_first_of(",\"") == std::string::npos)
        return clean;
    // Marks inside are doubled: a"b,c is written as "a""b,c".
    std::string quoted = "\"";
    for (char ch : clean) {
        if (ch == '"')
            quoted += '"';
        quoted += ch;
    }
    return quoted + "\"";
}

// The fields of one line; nothing when a quotation is not closed.
std::optional<std::vector<std::string>> fieldsOf(std::string_view line)
{
    // There is one more field than there are separating commas, so an empty line gives a single
    // empty field.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char ch = line[i];
        if (quoted) {
            // Inside a quotation a doubled mark stands for one mark and both are consumed; a
            // single mark ends the quotation, and a comma before that is plain text.
            if (ch != '"')
                fields.back() += ch;
            else if (i + 1 < line.size() && line[i + 1] == '"')
                fields.back() += line[++i];
            else
                quoted = false;
        } else if (ch == '"') {
            quoted = true;
        } else if (ch == ',') {
            fields.emplace_back();
        } else {
            fields.back() += ch;
        }
    }
    if (quoted)
        return std::nullopt;
    return fields;
}

// The whole text must be the number: "42x", " 42", "+42", an empty field and a value too large for
// the type all fail.
template <typename Number>
bool numberOf(const std::string& text, Number& value)
{
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc {} && end == text.data() + text.size() && !text.empty();
}

} // namespace

std::string testsNameOf(std::string_view learnerFile)
{
    std::string name(learnerFile);
    if (std::size_t dot = name.rfind('.'); dot != std::string::npos)
        name.resize(dot);
    return name + ".qdt";
}

std::string withTestResult(std::string_view contents, const TestResult& result)
{
    std::string out(contents);
    // Contents of nothing but blanks and line breaks are replaced by the header; otherwise an
    // unfinished last line is ended first, so that the new test does not run into it.
    if (out.find_first_not_of(" \r\n") == std::string::npos)
        out = std::string(testsHeader) + "\n";
    else if (out.back() != '\n')
        out += '\n';
    // The order must match the indexes readTestResults uses.
    out += field(result.date) + "," + field(result.time) + "," + std::to_string(result.minutes) + "," + field(result.text) + ","
        + std::to_string(result.grossSpeed) + "," + std::to_string(result.netSpeed) + "," + std::to_string(result.accuracy) + ","
        + std::to_string(result.characters) + "," + std::to_string(result.errors) + "\n";
    return out;
}

std::vector<TestResult> readTestResults(std::string_view contents)
{
    std::vector<TestResult> results;
    while (!contents.empty()) {
        std::size_t end = contents.find('\n');
        std::string_view line = contents.substr(0, end);
        // Without a final line break the rest is taken as the last line, and emptying the view
        // ends the loop.
        contents.remove_prefix(end == std::string_view::npos ? contents.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        std::optional<std::vector<std::string>> f = fieldsOf(line);
        if (!f || f->size() != 9)
            continue;
        TestResult r;
        r.date = (*f)[0];
        r.time = (*f)[1];
        r.text = (*f)[3];
        // The header line also has nine fields; it is dropped here because "minutes" is not a
        // number.
        if (numberOf((*f)[2], r.minutes) && numberOf((*f)[4], r.grossSpeed) && numberOf((*f)[5], r.netSpeed)
            && numberOf((*f)[6], r.accuracy) && numberOf((*f)[7], r.characters) && numberOf((*f)[8], r.errors))
            results.push_back(std::move(r));
    }
    return results;
}

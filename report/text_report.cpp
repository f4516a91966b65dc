// Writing the class overview and the learner report.
#include "report/text_report.h"

#include "report/figures.h"
#include "report/heat_map.h"
#include "report/progress_chart.h"
#include "report/text_table.h"
#include "report/timed_tests_report.h"

#include <cmath>

namespace report {

namespace {

// Builds the class overview and the learner report as whole strings. Both turn a learner's figures
// into small texts, with a dash for a missing value, leave alignment and wrapping to formatTable,
// figurePairs and wrapWords, and join the resulting lines. The personal files must have been read
// into the learners first. The overview checks each learner's problem and puts a note in place of
// the figures, while the learner report makes no such check and relies on its caller.
constexpr std::string_view notMeasured = "-";

std::string dateOrDash(const std::optional<Date>& date, const TextStyle& style)
{
    return date ? dateText(*date, style.dates) : std::string(notMeasured);
}

std::string figureText(const std::optional<int>& value, std::string_view unit = "")
{
    return value ? std::to_string(*value) + std::string(unit) : std::string(notMeasured);
}

// Best and average as "24/19"; the two are measured on the same lines.
std::string pairText(const std::optional<int>& best, const std::optional<int>& average)
{
    // One missing figure is enough for a dash, so a half pair such as "24/-" never appears.
    return best && average ? std::to_string(*best) + "/" + std::to_string(*average) : std::string(notMeasured);
}

// The caller picks the separator: 12 letters learned of 26 read "12/26" in the overview's narrow
// column and "12 of 26" in the learner report.
std::string lettersText(const Learner& learner, std::string_view between)
{
    auto l = lettersLearned(learner);
    return l ? std::to_string(l->learned) + std::string(between) + std::to_string(l->total) : std::string(notMeasured);
}

std::string joined(const std::vector<std::string>& lines)
{
    // Each line gets a newline, the last too, so blocks can be appended one after another; no
    // lines give an empty string.
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

std::string title(const TextStyle& style, const std::string& text) { return painted(style, colour::bold, text); }

// Two columns of labelled figures.
std::vector<std::string> figurePairs(const std::vector<std::pair<std::string, std::string>>& left,
    const std::vector<std::pair<std::string, std::string>>& right)
{
    constexpr std::size_t labelWidth = 20;
    std::size_t valueWidth = 0;
    // Only the left values are measured, as they decide where the right column starts: with a
    // widest value of 10 columns, the right labels follow 2 + 20 + 14 = 36 columns.
    for (const auto& [label, value] : left)
        valueWidth = std::max(valueWidth, displayWidth(value));
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
        std::string line = "  ";
        auto put = [&](const std::pair<std::string, std::string>& item, std::size_t width) {
            // std::min keeps the unsigned subtraction from wrapping round when a label or value is
            // wider than its space; the padding is then empty.
            line += item.first + std::string(labelWidth - std::min(labelWidth, item.first.size()), ' ');
            line += item.second + std::string(width - std::min(width, displayWidth(item.second)), ' ');
        };
        // An empty pair holds the left place when the right list is longer, so the right column
        // stays aligned.
        put(i < left.size() ? left[i] : std::pair<std::string, std::string>(), valueWidth + 4);
        if (i < right.size())
            put(right[i], 0);
        lines.push_back(trimmed(std::move(line)));
    }
    return lines;
}

// What the overview's short headings stand for, and why they are short.
constexpr std::string_view overviewLegend
    = "Sits: sittings, which the tutor's statistics call sessions (short headings keep the table within 80 columns). "
      "Typed: total typing time (h:mm). WPM, Acc%: best/average speed of the word lines and accuracy of the letter lines. "
      "Last: date of the last sitting. Learned: letters of the teaching order learned. "
      "A dash: not measured, as no line of its kind was typed (Intermediate and Advanced learners start with words).";

} // namespace

std::string hoursMinutes(double minutes)
{
    // Rounding comes before the split into hours and minutes, so 59.6 becomes 60 and gives "1:00",
    // not "0:60". A negative value counts as 0 and gives "0:00".
    long total = std::lround(std::max(0.0, minutes));
    std::string rest = std::to_string(total % 60);
    return std::to_string(total / 60) + ":" + (rest.size() < 2 ? "0" : "") + rest;
}

std::string classOverview(const Roster& roster, const TextStyle& style)
{
    std::string out = title(style, "QUILLDECK class overview") + "\n\n";
    if (roster.learners.empty())
        return out + "No learners on the roster.\n";
    const std::vector<Column> columns {
        { "#", true }, { "Name", false, true }, { "Layout" }, { "Level" }, { "Sits", true }, { "Typed", true }, { "WPM", true },
        { "Acc%", true }, { "Last" }, { "Learned", true },
    };
    std::vector<std::vector<std::string>> rows;
    for (const Learner& l : roster.learners) {
        std::vector<std::string> row { std::to_string(l.number), printable(l.entry.rosterName), std::string(desk::keyboardName(l.entry.rosterKeyboard)),
            std::string(levelName(l.entry.rosterLevel)) };
        // With the note the row has five cells for ten columns, and formatTable takes the last
        // cell of such a short row as a note that does not widen its column. A full row must
        // supply all ten cells, or its last figure would be treated the same way.
        if (!l.problem.empty()) {
            // A note in place of the figures.
            row.push_back("(personal file unreadable)");
        } else {
            Records r = recordsOf(l);
            row.insert(row.end(), { std::to_string(l.header.sessionCount), hoursMinutes(l.header.totalTypingMinutes),
                pairText(r.bestSpeed, r.averageSpeed), pairText(r.bestAccuracy, r.averageAccuracy), dateOrDash(lastSittingDate(l), style),
                lettersText(l, "/") });
        }
        rows.push_back(std::move(row));
    }
    std::size_t width = static_cast<std::size_t>(style.width);
    // The single blank between columns saves room, and only Name may wrap. It narrows no further
    // than its heading, so a very narrow terminal can still get longer lines.
    std::vector<std::string> lines = formatTable(columns, rows, 0, 1, width);
    // formatTable puts the heading line first, so lines[0] is there to be made bold.
    lines[0] = title(style, lines[0]);
    out += joined(lines);
    out += "\n";
    out += joined(wrapWords(overviewLegend, width));
    return out;
}

std::string learnerReport(const Learner& l, const TextStyle& style)
{
    const desk::PersonalHeader& h = l.header;
    std::string out = title(style, "QUILLDECK report: " + printable(l.entry.rosterName) + " (learner " + std::to_string(l.number) + ")") + "\n\n";
    Records r = recordsOf(l);
    // The labels of the tutor's SESSION STATISTICS screen, and ours.
    out += joined(figurePairs(
        {
            { "Keyboard", std::string(desk::keyboardName(l.entry.rosterKeyboard)) },
            { "Level", std::string(levelName(l.entry.rosterLevel)) },
            { "Letters learned", lettersText(l, " of ") },
            { "Best Speed", figureText(r.bestSpeed, " WPM") },
            { "Average Speed", figureText(r.averageSpeed, " WPM") },
            { "First session", dateOrDash(firstSittingDate(l), style) },
            { "Fastest letters", h.fastestLetters.empty() ? "-" : printable(h.fastestLetters) },
        },
        {
            { "Number of Sessions", std::to_string(h.sessionCount) },
            { "Total Session Time", hoursMinutes(h.totalSessionMinutes) },
            { "Total Typing Time", hoursMinutes(h.totalTypingMinutes) },
            { "Best Accuracy", figureText(r.bestAccuracy, " %") },
            { "Average Accuracy", figureText(r.averageAccuracy, " %") },
            { "Last session", dateOrDash(lastSittingDate(l), style) },
            { "Slowest letters", h.slowestLetters.empty() ? "-" : printable(h.slowestLetters) },
        }));

    out += "\n";
    out += title(style, "Sessions");
    out += "\n";
    // Without sittings both the table and the progress chart are left out; the timed tests and the
    // heat map below do not depend on this.
    if (l.sittings.empty()) {
        out += "  No sessions recorded yet.\n";
    } else {
        // The columns of the tutor's SESSION DETAILS screen.
        const std::vector<Column> columns {
            { "Number", true }, { "Date" }, { "Length", true }, { "Speed best", true }, { "average", true }, { "Accuracy best", true },
            { "average", true },
        };
        std::vector<std::vector<std::string>> rows;
        rows.reserve(l.sittings.size());
        for (const Sitting& s : l.sittings)
            rows.push_back({ std::to_string(s.number), dateOrDash(s.date, style), std::to_string(s.minutes) + " min", figureText(s.bestSpeed),
                figureText(s.averageSpeed), figureText(s.bestAccuracy), figureText(s.averageAccuracy) });
        out += joined(formatTable(columns, rows, 2, 2, static_cast<std::size_t>(style.width)));
        out += "\n";
        out += joined(progressChart(l.sittings, style));
    }
    // timedTestsSection gives no lines when there are no tests, and then the blank line before the
    // section is left out too.
    if (std::vector<std::string> tests = timedTestsSection(l, style); !tests.empty())
    {
        out += "\n";
        out += joined(tests);
    }
    out += "\n";
    out += joined(heatMap(keyFigures(l), style));
    return out;
}

} // namespace report

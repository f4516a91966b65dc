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

std::string dateText(const std::optional<Date>& date) { return date ? isoDate(*date) : "-"; }

std::string lettersText(const Learner& learner)
{
    LettersLearned l = lettersLearned(learner);
    return std::to_string(l.learned) + "/" + std::to_string(l.total);
}

std::string joined(const std::vector<std::string>& lines)
{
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
    for (const auto& [label, value] : left)
        valueWidth = std::max(valueWidth, displayWidth(value));
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
        std::string line = "  ";
        auto put = [&](const std::pair<std::string, std::string>& item, std::size_t width) {
            line += item.first + std::string(labelWidth - std::min(labelWidth, item.first.size()), ' ');
            line += item.second + std::string(width - std::min(width, displayWidth(item.second)), ' ');
        };
        put(i < left.size() ? left[i] : std::pair<std::string, std::string>(), valueWidth + 4);
        if (i < right.size())
            put(right[i], 0);
        lines.push_back(trimmed(std::move(line)));
    }
    return lines;
}

} // namespace

std::string hoursMinutes(double minutes)
{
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
        { "#", true }, { "Name", false }, { "Layout", false }, { "Level", false }, { "Sits", true }, { "Typed", true }, { "WPM", true },
        { "Acc%", true }, { "Last", false }, { "Learned", true },
    };
    auto pair = [](int best, int average) { return std::to_string(best) + "/" + std::to_string(average); };
    std::vector<std::vector<std::string>> rows;
    for (const Learner& l : roster.learners) {
        std::vector<std::string> row { std::to_string(l.number), printable(l.entry.rosterName), std::string(desk::keyboardName(l.entry.rosterKeyboard)),
            std::string(levelName(l.entry.rosterLevel)) };
        if (!l.problem.empty()) {
            // A note in place of the figures.
            row.push_back("(personal file unreadable)");
        } else {
            const desk::PersonalHeader& h = l.header;
            row.insert(row.end(), { std::to_string(h.sessionCount), hoursMinutes(h.totalTypingMinutes), pair(h.bestSpeed, h.averageSpeed),
                pair(h.bestAccuracy, h.averageAccuracy), dateText(lastSittingDate(l)), lettersText(l) });
        }
        rows.push_back(std::move(row));
    }
    std::vector<std::string> lines = formatTable(columns, rows, 0, 1);
    lines[0] = title(style, lines[0]);
    out += joined(lines);
    out += "\nSits: sittings. Typed: total typing time (h:mm). WPM, Acc%: best/average speed and\n"
           "accuracy. Last: date of the last sitting. Learned: letters of the teaching order.\n";
    return out;
}

std::string learnerReport(const Learner& l, const TextStyle& style)
{
    const desk::PersonalHeader& h = l.header;
    std::string out = title(style, "QUILLDECK report: " + printable(l.entry.rosterName) + " (learner " + std::to_string(l.number) + ")") + "\n\n";
    LettersLearned letters = lettersLearned(l);
    out += joined(figurePairs(
        {
            { "Keyboard", std::string(desk::keyboardName(l.entry.rosterKeyboard)) },
            { "Level", std::string(levelName(l.entry.rosterLevel)) },
            { "Letters learned", std::to_string(letters.learned) + " of " + std::to_string(letters.total) },
            { "Best speed", std::to_string(h.bestSpeed) + " WPM" },
            { "Average speed", std::to_string(h.averageSpeed) + " WPM" },
            { "First sitting", dateText(firstSittingDate(l)) },
            { "Fastest letters", h.fastestLetters.empty() ? "-" : printable(h.fastestLetters) },
        },
        {
            { "Sittings", std::to_string(h.sessionCount) },
            { "Total sitting time", hoursMinutes(h.totalSessionMinutes) },
            { "Total typing time", hoursMinutes(h.totalTypingMinutes) },
            { "Best accuracy", std::to_string(h.bestAccuracy) + " %" },
            { "Average accuracy", std::to_string(h.averageAccuracy) + " %" },
            { "Last sitting", dateText(lastSittingDate(l)) },
            { "Slowest letters", h.slowestLetters.empty() ? "-" : printable(h.slowestLetters) },
        }));

    out += "\n";
    out += title(style, "Sittings");
    out += "\n";
    if (l.sittings.empty()) {
        out += "  No sittings recorded yet.\n";
    } else {
        const std::vector<Column> columns {
            { "#", true }, { "Date", false }, { "Minutes", true }, { "WPM best", true }, { "avg", true }, { "Acc% best", true }, { "avg", true },
        };
        std::vector<std::vector<std::string>> rows;
        rows.reserve(l.sittings.size());
        for (const Sitting& s : l.sittings)
            rows.push_back({ std::to_string(s.number), dateText(s.date), std::to_string(s.minutes), std::to_string(s.bestSpeed),
                std::to_string(s.averageSpeed), std::to_string(s.bestAccuracy), std::to_string(s.averageAccuracy) });
        out += joined(formatTable(columns, rows, 2));
        out += "\n";
        out += joined(progressChart(l.sittings, style));
    }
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

// The progress chart: average speed and accuracy per sitting, in blocks.
#include "report/progress_chart.h"
#include "report/text_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace report {

namespace {

// Draws two bar panels, one for speed and one for accuracy, with numbered sittings under each.
// progressChart fits the sittings to the width once with fitColumns and gives the same Columns to
// both panels and both label lines, which keeps a sitting in the same column throughout. drawPanel
// gets its heights from barValues, scales them to eighths of a text cell and writes the rows from
// the top down. Each Series carries its own scale and a pointer to the Sitting field it shows, so
// one drawing routine serves both figures.
constexpr int panelHeight = 8;
constexpr int labelWidth = 5;
// The label, a blank and the axis come before the plot; one column is
// kept free at the right edge.
constexpr int plotMargin = labelWidth + 2 + 1;
constexpr int minimumPlotWidth = 10;
// Limits the bar together with its gap, so a bar itself is at most five columns wide.
constexpr int widestBar = 6;

struct Glyphs {
    std::array<std::string_view, 9> eighths; // 0..8 eighths of a cell filled
    std::string_view labelledAxis;
    std::string_view axis;
    std::string_view corner;
    std::string_view line;
};

constexpr Glyphs unicodeGlyphs { { " ", "▁", "▂", "▃", "▄", "▅", "▆", "▇", "█" }, "┤", "│", "└", "─" };
// ASCII has no partial blocks, so the nine levels fall into four: blank, "." for 1 and 2 eighths,
// "=" for 3 to 5 and "#" for 6 to 8.
constexpr Glyphs asciiGlyphs { { " ", ".", ".", "=", "=", "=", "#", "#", "#" }, "+", "|", "+", "-" };

// The scale runs from bottom to top, and top must be the greater, as drawPanel divides by their
// difference.
struct Series {
    std::string_view title;
    double bottom;
    double top;
    std::string_view sgr;
    std::optional<int> Sitting::*value;
};

// How the sittings fill the plot: `group` sittings per bar (their mean),
// each bar `bar` columns wide followed by `gap` blank ones.
struct Columns {
    int group = 1;
    int bars = 0;
    int bar = 1;
    int gap = 0;
    int pitch() const { return bar + gap; }
};

Columns fitColumns(int sittings, int plotWidth)
{
    Columns c;
    // Rounds up, so the bars never outnumber the columns. In 72 columns, 30 sittings stay single,
    // while 100 give (100 + 71) / 72 = 2 per bar and 50 bars.
    c.group = std::max(1, (sittings + plotWidth - 1) / plotWidth);
    c.bars = (sittings + c.group - 1) / c.group;
    // Grouped bars stand side by side, one column each. Single sittings share the width: 72 / 30
    // gives a pitch of 2, a bar of one column and a gap of one.
    int pitch = c.group == 1 ? std::clamp(plotWidth / std::max(1, sittings), 1, widestBar) : 1;
    c.bar = pitch > 1 ? pitch - 1 : 1;
    c.gap = pitch - c.bar;
    return c;
}

// The mean of each bar's measured sittings; none for a bar without one.
std::vector<std::optional<double>> barValues(const std::vector<Sitting>& sittings, const Columns& c, std::optional<int> Sitting::*value)
{
    std::vector<std::optional<double>> out;
    for (int b = 0; b < c.bars; ++b) {
        std::size_t first = static_cast<std::size_t>(b * c.group);
        // The last bar may hold fewer sittings than the others.
        std::size_t last = std::min(sittings.size(), first + static_cast<std::size_t>(c.group));
        double sum = 0;
        int measured = 0;
        for (std::size_t i = first; i < last; ++i)
            if (const std::optional<int>& v = sittings[i].*value) {
                sum += *v;
                ++measured;
            }
        // An empty value keeps a bar without measurements apart from one whose mean is zero, and
        // avoids dividing by zero.
        out.push_back(measured ? std::optional<double>(sum / measured) : std::nullopt);
    }
    return out;
}

std::string label(double value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%*.0f", labelWidth, value);
    return text;
}

void drawPanel(std::vector<std::string>& out, const std::vector<Sitting>& sittings, const Series& series, const Columns& c,
    const TextStyle& style, const Glyphs& g)
{
    std::vector<int> eighths;
    // The panel is 8 rows of 8 eighths, so heights run from 0 to 64. A speed of 33 on a scale up
    // to 40 gives 52.8, rounded to 53. A bar without a value gets height 0 but keeps its columns,
    // so later bars stay in place.
    for (const std::optional<double>& v : barValues(sittings, c, series.value))
        eighths.push_back(v ? std::clamp(static_cast<int>(std::lround((*v - series.bottom) / (series.top - series.bottom) * panelHeight * 8)), 0,
                                  panelHeight * 8)
                            : 0);

    out.push_back(painted(style, colour::bold, series.title));
    if (c.group > 1)
        out.push_back("(each bar the mean of " + std::to_string(c.group) + " sessions)");
    for (int row = panelHeight - 1; row >= 0; --row) {
        // A label names the value at the upper edge of its row: the top of the scale and its
        // middle, 40 and 20 on a scale from 0 to 40.
        bool labelled = row == panelHeight - 1 || row == panelHeight / 2 - 1;
        std::string line = labelled ? label(series.bottom + (series.top - series.bottom) * (row + 1) / panelHeight) : std::string(labelWidth, ' ');
        line += " ";
        line += labelled ? g.labelledAxis : g.axis;
        std::string bars;
        for (int e : eighths) {
            // What is left of the bar above the rows below this one. For a height of 53, rows 0 to
            // 5 are full, row 6 shows 5 eighths and row 7 is blank.
            std::string_view cell = g.eighths[static_cast<std::size_t>(std::clamp(e - row * 8, 0, 8))];
            for (int i = 0; i < c.bar; ++i)
                bars += cell;
            bars += std::string(static_cast<std::size_t>(c.gap), ' ');
        }
        line += painted(style, series.sgr, trimmed(bars));
        out.push_back(trimmed(line));
    }
    std::string axis = label(series.bottom) + " " + std::string(g.corner);
    for (int i = 0; i < c.bars * c.pitch(); ++i)
        axis += g.line;
    out.push_back(axis);
}

// The number of the first sitting of every bar that has room for it, and
// the word "session" after them when it fits.
std::string sittingAxisLabels(int sittings, const Columns& c, int width)
{
    const std::size_t start = labelWidth + 2;
    const int digits = static_cast<int>(std::to_string(sittings).size());
    // Each bar is numbered when its pitch leaves a blank after the longest number; otherwise
    // numbers stand at least 8 columns apart.
    int spacing = c.group == 1 && c.pitch() > digits ? c.pitch() : std::max(digits + 2, 8);
    // Rounds up to whole bars: a spacing of 8 at pitch 2 numbers every fourth bar, giving 1, 5, 9.
    int step = (spacing + c.pitch() - 1) / c.pitch();
    std::string line(start, ' ');
    for (int b = 0; b < c.bars; b += step) {
        std::string number = std::to_string(b * c.group + 1);
        std::size_t at = start + static_cast<std::size_t>(b * c.pitch());
        if (at + number.size() > static_cast<std::size_t>(width))
            break;
        // This only ever pads, since the spacing is greater than the longest number.
        line.resize(at, ' ');
        line += number;
    }
    constexpr std::string_view word = "  session";
    if (line.size() + word.size() <= static_cast<std::size_t>(width))
        line += word;
    return line;
}

} // namespace

std::vector<std::string> progressChart(const std::vector<Sitting>& sittings, const TextStyle& style)
{
    if (sittings.empty())
        return { "No sessions recorded yet." };
    const Glyphs& g = style.utf8 ? unicodeGlyphs : asciiGlyphs;
    // The lower limit also keeps the width above zero, by which fitColumns divides.
    int plotWidth = std::max(minimumPlotWidth, style.width - plotMargin);
    Columns c = fitColumns(static_cast<int>(sittings.size()), plotWidth);

    // These starting values, and the same defaults for sittings without a figure, leave the scales
    // untouched by anything not measured.
    int fastest = 0;
    int leastAccurate = 100;
    for (const Sitting& s : sittings) {
        fastest = std::max(fastest, s.averageSpeed.value_or(0));
        leastAccurate = std::min(leastAccurate, s.averageAccuracy.value_or(100));
    }
    // Speeds from 0 up to the next multiple of ten; accuracies, which lie
    // close together, from the multiple of ten below the lowest to 100.
    double speedTop = std::max(10, (fastest + 9) / 10 * 10);
    // A lowest accuracy of 87 gives 80. A lowest of 100 would leave no range, so the bottom is
    // held at 90.
    double accuracyBottom = std::clamp(leastAccurate / 10 * 10, 0, 90);

    const Series speed { "Average speed per session (WPM)", 0, speedTop, colour::cyan, &Sitting::averageSpeed };
    const Series accuracy { "Average accuracy per session (%)", accuracyBottom, 100, colour::green, &Sitting::averageAccuracy };
    std::vector<std::string> out;
    drawPanel(out, sittings, speed, c, style, g);
    out.push_back(sittingAxisLabels(static_cast<int>(sittings.size()), c, style.width));
    out.push_back("");
    drawPanel(out, sittings, accuracy, c, style, g);
    out.push_back(sittingAxisLabels(static_cast<int>(sittings.size()), c, style.width));
    return out;
}

} // namespace report

// The key heat map: each key shaded by its milliseconds per keystroke.
#include "report/heat_map.h"
#include "report/text_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace report {

namespace {

// Draws a learner's keyboard as lines of text in which each key with a measured time gets one of
// four shades, then adds a legend and two lists of named keys. heatMap first takes the slowest and
// fastest times from slowestKeys, since shadeOf places a key only relative to that range. Each key
// then goes through shadeOf to keyCell, or to spaceBar in row 5, and the legend derives the same
// bands again from the same two times. The shade number indexes both the glyph and the colour
// table, so those tables and shadeCount must change together.
constexpr int shadeCount = 4;
constexpr std::size_t namedKeys = 5;
// Each key takes four columns, as on the lesson's keyboard picture, and the
// rows are set off from one another as there.
constexpr int keyPitch = 4;
// Extra blanks before rows 1 to 5, indexed by row - 1 and added to a margin of two; row 4 starts
// furthest left.
constexpr std::array<int, 5> rowIndent { 1, 2, 3, 0, 4 };
constexpr int spaceBarWidth = 36;

struct Glyphs {
    std::array<std::string_view, shadeCount + 1> shades; // 0: no strokes
};

constexpr Glyphs unicodeGlyphs { { " ", "░", "▒", "▓", "█" } };
// No shade is a character that a key shows (the keys show their unshifted
// characters): ".", "-" or "=" would read as those keys.
constexpr Glyphs asciiGlyphs { { " ", ":", "+", "*", "#" } };
constexpr std::array<std::string_view, shadeCount + 1> shadeColours { "", colour::green, colour::yellow, colour::magenta, colour::red };
constexpr std::string_view wrongMark = "!";

// A bare space could not be seen in the lists of named keys, so it is spelled out.
std::string keyName(const KeyFigures& key) { return key.key == ' ' ? "space" : std::string(1, key.key); }

std::string msText(double ms)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.0f ms", ms);
    return text;
}

std::string percentText(double share)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.0f%%", share * 100);
    return text;
}

// A key as [shade][character][shade or mark].
std::string keyCell(const KeyFigures& key, int shade, const TextStyle& style, const Glyphs& g)
{
    std::string_view fill = g.shades[static_cast<std::size_t>(shade)];
    std::string cell = painted(style, shadeColours[static_cast<std::size_t>(shade)], fill);
    cell += key.key;
    // The mark takes the place of the right-hand shade, so an error-prone key stays three columns
    // wide and the rest of its row does not shift.
    cell += key.errorProne() ? painted(style, colour::boldRed, wrongMark) : painted(style, shadeColours[static_cast<std::size_t>(shade)], fill);
    return cell;
}

std::string spaceBar(const KeyFigures& key, int shade, const TextStyle& style, const Glyphs& g)
{
    // An unused space bar is drawn as a low line instead of blanks, so that its extent still shows
    // on the picture.
    std::string_view fill = shade == 0 ? std::string_view("_") : g.shades[static_cast<std::size_t>(shade)];
    if (shade == 0 && style.utf8)
        fill = "▁";
    constexpr std::string_view name = " space ";
    // The name takes 7 of the 36 columns, which leaves 14 on the left and, as the division rounds
    // down, 15 on the right.
    int side = (spaceBarWidth - static_cast<int>(name.size())) / 2;
    std::string left, right;
    // The fill is appended piece by piece because a Unicode block is several bytes long and cannot
    // be repeated as a single char.
    for (int i = 0; i < side; ++i)
        left += fill;
    for (int i = 0; i < spaceBarWidth - side - static_cast<int>(name.size()); ++i)
        right += fill;
    std::string_view sgr = shade == 0 ? std::string_view() : shadeColours[static_cast<std::size_t>(shade)];
    // The mark replaces the blank that ends " space ", so the bar is 36 columns wide with or
    // without it.
    std::string mark = key.errorProne() ? painted(style, colour::boldRed, wrongMark) : std::string(" ");
    return painted(style, sgr, left) + std::string(name.substr(0, name.size() - 1)) + mark + painted(style, sgr, right);
}

} // namespace

int shadeOf(const KeyFigures& key, double fastestMs, double slowestMs)
{
    // This test comes before the one on the range, so a key without a time gets 0 even when all
    // timed keys are equally fast.
    auto ms = key.msPerKey();
    if (!ms)
        return 0;
    // With one timed key, or equal times, the range is zero and the division below would have no
    // meaning.
    if (slowestMs <= fastestMs)
        return 1;
    // With 100 ms as the fastest and 300 ms as the slowest, 200 ms gives 0.5 * 4 = 2 and so shade
    // 3. The slowest key itself gives 4 and would become shade 5, which the clamp brings back to
    // 4.
    int band = static_cast<int>(std::floor((*ms - fastestMs) / (slowestMs - fastestMs) * shadeCount));
    return std::clamp(band + 1, 1, shadeCount);
}

std::vector<std::string> heatMap(const std::vector<KeyFigures>& keys, const TextStyle& style)
{
    const Glyphs& g = style.utf8 ? unicodeGlyphs : asciiGlyphs;
    std::vector<std::string> out;
    out.push_back(painted(style, colour::bold, "Key heat map (milliseconds per keystroke)"));
    std::vector<KeyFigures> slowest = slowestKeys(keys, keys.size());
    // Both conditions are needed: when a key counts as typed but slowestKeys returns nothing, the
    // keyboard is still drawn.
    if (slowest.empty() && std::none_of(keys.begin(), keys.end(), [](const KeyFigures& k) { return k.typed(); })) {
        out.push_back("  No keystrokes recorded yet.");
        return out;
    }
    // Relies on slowestKeys giving the slowest key first and leaving out keys without a time, as
    // the optional is dereferenced unchecked.
    double slowestMs = slowest.empty() ? 0 : *slowest.front().msPerKey();
    double fastestMs = slowest.empty() ? 0 : *slowest.back().msPerKey();

    out.push_back("");
    for (int row = 1; row <= 5; ++row) {
        std::string line(static_cast<std::size_t>(2 + rowIndent[static_cast<std::size_t>(row - 1)]), ' ');
        for (const KeyFigures& key : keys) {
            if (key.row != row)
                continue;
            int shade = shadeOf(key, fastestMs, slowestMs);
            line += row == 5 ? spaceBar(key, shade, style, g) : keyCell(key, shade, style, g);
            // A cell is three columns wide, so one blank fills it up to keyPitch.
            line += std::string(static_cast<std::size_t>(keyPitch - 3), ' ');
        }
        out.push_back(trimmed(line));
    }
    out.push_back("");

    // The legend: each shade's band of milliseconds, and the mark.
    const std::size_t width = static_cast<std::size_t>(style.width);
    std::vector<std::string> bands;
    // For 100 to 300 ms each band is 50 ms wide. A time on an inner edge, such as 150 ms, belongs
    // to the slower shade, because shadeOf rounds down and then adds one.
    double band = (slowestMs - fastestMs) / shadeCount;
    // Without a range shadeOf gives every timed key shade 1, so the legend shows that shade alone.
    int shades = slowestMs > fastestMs ? shadeCount : 1;
    for (int s = 1; s <= shades; ++s) {
        double from = fastestMs + band * (s - 1);
        double to = shades == 1 ? slowestMs : fastestMs + band * s;
        char range[64];
        std::snprintf(range, sizeof range, " %.0f-%.0f ms", from, to);
        bands.push_back(painted(style, shadeColours[static_cast<std::size_t>(s)], g.shades[static_cast<std::size_t>(s)]) + range);
    }
    for (std::string& line : wrapItems(bands, "   ", width, "  ", "  "))
        out.push_back(std::move(line));
    char markLine[96];
    std::snprintf(markLine, sizeof markLine, "   %.0f%% or more of its strokes wrong;   blank: no strokes", highErrorShare * 100);
    out.push_back("  " + painted(style, colour::boldRed, wrongMark) + markLine);
    out.push_back("");

    // The named keys, the list going on under itself when it is long.
    auto keyList = [&](std::string_view label, std::vector<std::string> items) {
        if (items.empty())
            items.push_back("none");
        // Blanks as wide as the label put continued lines under the first item.
        std::string rest(displayWidth(label), ' ');
        for (std::string& line : wrapItems(items, ", ", width, label, rest))
            out.push_back(std::move(line));
    };
    std::vector<std::string> slow;
    for (std::size_t i = 0; i < slowest.size() && i < namedKeys; ++i)
        slow.push_back(keyName(slowest[i]) + " " + msText(*slowest[i].msPerKey()));
    keyList("  Slowest keys:          ", std::move(slow));
    std::vector<std::string> prone;
    for (const KeyFigures& k : mostErrorProneKeys(keys, namedKeys)) {
        auto share = k.errorShare();
        prone.push_back(keyName(k) + " " + (share ? percentText(*share) : std::string("no strokes counted")));
    }
    keyList("  Most error-prone keys: ", std::move(prone));
    return out;
}

} // namespace report

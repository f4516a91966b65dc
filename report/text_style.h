// How the report's text is drawn: UTF-8 or plain ASCII glyphs, colour or
// none, and the width to fit.
#pragma once

#include "report/learner_data.h"

#include <string>
#include <string_view>

namespace report {

struct TextStyle {
    bool utf8 = true;
    bool colour = false;
    int width = 80;
    DateForm dates = DateForm::iso;
};

// ANSI colours of the report.
namespace colour {
constexpr std::string_view bold = "1";
constexpr std::string_view green = "32";
constexpr std::string_view yellow = "33";
constexpr std::string_view magenta = "35";
constexpr std::string_view red = "31";
constexpr std::string_view cyan = "36";
constexpr std::string_view boldRed = "1;31";
} // namespace colour

// A stored text as it may go to a terminal: control characters (a name may
// hold DEL) shown as "?".
std::string printable(std::string_view text);

// `text` in the colour `sgr` when the style has colour.
std::string painted(const TextStyle& style, std::string_view sgr, std::string_view text);

} // namespace report

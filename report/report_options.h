// The report's command line: which learner, which form, and how the text is
// drawn.
#pragma once

#include "report/learner_data.h"

#include <expected>
#include <optional>
#include <string>
#include <vector>

namespace report {

enum class Format { text, csv, json };
enum class ColourChoice { automatic, always, never };

struct Options {
    std::optional<std::string> learner; // a roster number or a name
    std::optional<std::string> home;    // --home DIR
    Format format = Format::text;
    ColourChoice colour = ColourChoice::automatic;
    DateForm dates = DateForm::iso;
    bool ascii = false;
    bool tests = false; // --tests: the CSV rows are the timed tests
    bool help = false;
};

// The arguments after the program name; an error is the one line to show.
std::expected<Options, std::string> parseOptions(const std::vector<std::string>& args);

extern const char* const usageText;

} // namespace report

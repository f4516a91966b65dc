// Reading the report's command line into its options.
#include "report/report_options.h"

#include <array>
#include <string_view>

namespace report {

// Turns the command-line arguments into an Options value in one pass from left to right.
// parseOptions sorts each argument into a learner, a flag or an option with a value, and lookUp
// translates the values that come from a fixed set of words. The first argument that does not fit
// ends the pass with a message for the user. A repeated option replaces its earlier value, while a
// second learner is an error.
const char* const usageText = "usage: report [LEARNER] [--home DIR] [--format text|csv|json] [--tests]\n"
                              "              [--dates=iso|tutor] [--color=auto|always|never] [--ascii]\n"
                              "\n"
                              "Without LEARNER: the class overview. LEARNER (a roster number or a name, any\n"
                              "case): that learner's figures, sittings, progress chart and key heat map.\n"
                              "\n"
                              "  --home DIR       the learner data directory (default: $QUILLDECK_HOME,\n"
                              "                   $XDG_DATA_HOME/quilldeck, ~/.local/share/quilldeck)\n"
                              "  --format FORM    text (default), csv (one row per sitting) or json\n"
                              "  --tests          with csv: one row per timed test instead\n"
                              "  --dates=FORM     iso (2025-01-10, the default) or tutor (1-10-25, as the\n"
                              "                   tutor's statistics show them), in text and csv\n"
                              "  --color=WHEN     colours: auto (on a terminal, NO_COLOR unset), always, never\n"
                              "  --ascii          plain ASCII drawing (also when the locale is not UTF-8)\n"
                              "  --help           this text\n";

namespace {

// Compares whole words and minds case, so "CSV" is not found; an empty result lets the caller word
// its own error.
template <class Value, std::size_t N>
std::optional<Value> lookUp(const std::array<std::pair<std::string_view, Value>, N>& table, std::string_view word)
{
    for (const auto& [name, value] : table)
        if (name == word)
            return value;
    return std::nullopt;
}

// The words in these tables are repeated in usageText and in the error messages of parseOptions,
// so a new one has to be added there too.
constexpr std::array<std::pair<std::string_view, Format>, 3> formats { { { "text", Format::text }, { "csv", Format::csv }, { "json", Format::json } } };
constexpr std::array<std::pair<std::string_view, DateForm>, 2> dateForms { { { "iso", DateForm::iso }, { "tutor", DateForm::tutor } } };
constexpr std::array<std::pair<std::string_view, ColourChoice>, 3> colours {
    { { "auto", ColourChoice::automatic }, { "always", ColourChoice::always }, { "never", ColourChoice::never } }
};

} // namespace

std::expected<Options, std::string> parseOptions(const std::vector<std::string>& args)
{
    Options o;
    bool onlyLearner = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        // "--name=value" or "--name value".
        auto value = [&](std::string_view name) -> std::expected<std::string, std::string> {
            // For "--home=/data" the "=" stands right behind the name and the rest is the value.
            // An empty rest, as in "--home=", is passed on for the caller to judge.
            if (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=')
                return std::string(arg.substr(name.size() + 1));
            if (i + 1 >= args.size())
                return std::unexpected(std::string(name) + " needs a value");
            // Moving the loop's own index keeps the value from being read again as a learner or an
            // option. It is taken as it stands, even with a leading dash.
            return args[++i];
        };
        // The name must end the argument or be followed by "=", so "--homes" is not taken for
        // "--home".
        auto named = [&](std::string_view name) { return arg == name || (arg.size() > name.size() && arg.substr(0, name.size() + 1) == std::string(name) + "="); };
        // This comes before the options so that after "--" even "--help" is a learner's name. An
        // empty argument and a lone "-" count as learners too.
        if (onlyLearner || arg.empty() || arg[0] != '-' || arg == "-") {
            if (o.learner)
                return std::unexpected("more than one learner given: " + *o.learner + " and " + std::string(arg));
            o.learner = std::string(arg);
        } else if (arg == "--") {
            onlyLearner = true;
        } else if (arg == "--help" || arg == "-h") {
            // Reading goes on after this, so a wrong argument further along still gives an error.
            o.help = true;
        } else if (arg == "--ascii") {
            o.ascii = true;
        } else if (arg == "--tests") {
            o.tests = true;
        } else if (named("--home")) {
            auto v = QD_TRY(value("--home"));
            if (v.empty())
                return std::unexpected("--home needs a directory");
            o.home = v;
        } else if (named("--format")) {
            auto v = QD_TRY(value("--format"));
            auto f = lookUp(formats, v);
            if (!f)
                return std::unexpected("unknown format " + v + " (text, csv or json)");
            o.format = *f;
        } else if (named("--dates")) {
            auto v = QD_TRY(value("--dates"));
            auto d = lookUp(dateForms, v);
            if (!d)
                return std::unexpected("unknown date form " + v + " (iso or tutor)");
            o.dates = *d;
        } else if (named("--color") || named("--colour")) {
            // The spelling in use has to be passed on, because value looks for the "=" right after
            // the name. With "--color" it would miss the one in "--colour=never" and reach for the
            // next argument.
            auto v = QD_TRY(value(arg.starts_with("--colour") ? "--colour" : "--color"));
            auto c = lookUp(colours, v);
            if (!c)
                return std::unexpected("unknown colour choice " + v + " (auto, always or never)");
            o.colour = *c;
        } else {
            // Flags are compared whole, so one given a value, such as "--tests=1", also ends here.
            return std::unexpected("unknown option " + std::string(arg));
        }
    }
    // Combinations are not checked here: "--tests" without csv is returned as given.
    return o;
}

} // namespace report

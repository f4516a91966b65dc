// The report from start to end: options, files read, output written.
#include "report/report_program.h"

#include "common/os/file_name.h"
#include "common/os/files.h"
#include "report/export_formats.h"
#include "report/learner_data.h"
#include "report/report_options.h"
#include "report/text_report.h"
#include "report/text_style.h"

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace report {

namespace {

// Turns the arguments and a description of the surroundings into two texts and an exit status,
// leaving the printing to the caller. runReport parses the options, reads the roster, reads
// personal files into the roster's own learners, and last hands those to the writer of the chosen
// form. Faults gather through complain, so a class report can come with messages about single
// learners. processEnvironment asks the system, which lets runReport work from a made-up
// Environment.
constexpr int defaultWidth = 80;

void complain(Output& o, const std::string& line, int status)
{
    o.err += "report: " + line + "\n";
    // The highest status wins: after a roster problem (1), an unknown learner (2) makes it 2, and
    // a later 1 would not lower it.
    o.status = std::max(o.status, status);
}

TextStyle styleFor(const Options& options, const Environment& env)
{
    TextStyle style;
    style.utf8 = env.utf8Locale && !options.ascii;
    // An explicit choice of always outranks both the terminal test and NO_COLOR; those two count
    // only for the automatic choice.
    style.colour = options.colour == ColourChoice::always || (options.colour == ColourChoice::automatic && env.stdoutIsTerminal && !env.noColour);
    style.width = env.stdoutIsTerminal && env.terminalWidth > 0 ? env.terminalWidth : defaultWidth;
    return style;
}

bool allDigits(std::string_view text)
{
    // Five digits at most keep std::stoi in range; a longer run of digits is looked up as a name.
    return !text.empty() && text.size() <= 5 && std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// The learner a roster number or a name (any case) stands for. A name is
// looked for as given, then as the tutor stores it when typed ("Zoë Müller"
// is kept as "Zo Mller").
std::expected<Learner*, std::string> findLearner(Roster& roster, const std::string& wanted)
{
    // A number outside the roster, such as 0 or 13 with 12 learners, is not refused here but tried
    // as a name.
    if (allDigits(wanted)) {
        int number = std::stoi(wanted);
        if (number >= 1 && number <= static_cast<int>(roster.learners.size()))
            return &roster.learners[static_cast<std::size_t>(number - 1)];
    }
    const std::string stored = desk::storedName(wanted);
    std::vector<Learner*> named;
    // The stored form is tried only when the name as given matched nobody, so it can't make a
    // direct match ambiguous.
    for (const std::string& name : { wanted, stored }) {
        for (Learner& l : roster.learners)
            if (equalIgnoringCase(l.entry.rosterName, name))
                named.push_back(&l);
        if (!named.empty())
            break;
    }
    if (named.size() == 1)
        return named.front();
    if (named.size() > 1)
        return std::unexpected("the name " + printable(wanted) + " is that of learners " + std::to_string(named[0]->number) + " and "
            + std::to_string(named[1]->number) + "; give the number");
    if (stored != wanted && !stored.empty() && !allDigits(wanted))
        return std::unexpected("no learner " + printable(wanted) + " on the roster (the tutor would store the name as "
            + printable(stored) + ")");
    return std::unexpected("no learner " + printable(wanted) + " on the roster");
}

} // namespace

Output runReport(const std::vector<std::string>& args, const Environment& env)
{
    Output o;
    auto options = parseOptions(args);
    if (!options) {
        complain(o, options.error() + " (see report --help)", exitUsage);
        return o;
    }
    if (options->help) {
        o.out = usageText;
        return o;
    }
    std::string dir = options->home.value_or(env.learnerDir);
    auto roster = readRoster(dir);
    if (!roster) {
        complain(o, roster.error(), exitDataFault);
        return o;
    }
    for (const std::string& problem : roster->problems)
        complain(o, problem, exitDataFault);
    TextStyle style = styleFor(*options, env);

    // These point into roster->learners, so that vector must not grow or move while they are in
    // use.
    std::vector<const Learner*> chosen;
    if (options->learner) {
        auto learner = findLearner(*roster, *options->learner);
        if (!learner) {
            complain(o, learner.error(), exitUsage);
            return o;
        }
        readPersonalFile(dir, **learner, env.todayYear);
        if (!(*learner)->problem.empty()) {
            complain(o, (*learner)->problem, exitDataFault);
            return o;
        }
        chosen.push_back(*learner);
    } else {
        // Files are read into the roster's own entries because classOverview takes the whole
        // roster and shows a note for a learner with a problem; the CSV and JSON writers get only
        // the learners in chosen.
        for (Learner& l : roster->learners) {
            readPersonalFile(dir, l, env.todayYear);
            if (l.problem.empty())
                chosen.push_back(&l);
            else
                complain(o, l.problem, exitDataFault);
        }
    }

    switch (options->format) {
    case Format::text:
        o.out = options->learner ? learnerReport(*chosen.front(), style) : classOverview(*roster, style);
        break;
    case Format::csv:
        o.out = sittingsCsv(chosen);
        break;
    case Format::json:
        o.out = options->learner ? learnerJson(*chosen.front()) : classJson(chosen);
        break;
    }
    return o;
}

Environment processEnvironment()
{
    Environment env;
    env.learnerDir = drivesFromEnvironment().learnerDir;
    env.stdoutIsTerminal = ::isatty(STDOUT_FILENO) == 1;
    if (winsize size {}; env.stdoutIsTerminal && ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0)
        env.terminalWidth = size.ws_col;
    const char* noColour = std::getenv("NO_COLOR");
    env.noColour = noColour && *noColour;
    // This must come before nl_langinfo, since a program starts in the "C" locale and would be
    // told that locale's character set.
    std::setlocale(LC_CTYPE, "");
    std::string_view codeset = nl_langinfo(CODESET);
    env.utf8Locale = codeset == "UTF-8" || codeset == "utf8";
    std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    env.todayYear = local.tm_year + 1900;
    return env;
}

} // namespace report

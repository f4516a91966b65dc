// The report program: the command line, the learner directory and the
// chosen form, from arguments to what goes to standard output and standard
// error and the exit status.
#pragma once

#include <string>
#include <vector>

namespace report {

// What the program takes from where it runs.
struct Environment {
    std::string learnerDir; // the usual learner data directory
    bool stdoutIsTerminal = false;
    int terminalWidth = 0; // 0: not known
    bool noColour = false; // NO_COLOR is set
    bool utf8Locale = false;
    int todayYear = 0;
};

// Exit statuses: 0 all reported, 1 a file missing or damaged, 2 a bad
// command line or an unknown learner.
constexpr int exitOk = 0;
constexpr int exitDataFault = 1;
constexpr int exitUsage = 2;

struct Output {
    std::string out;
    std::string err;
    int status = exitOk;
};

Output runReport(const std::vector<std::string>& args, const Environment& environment);

// The environment of this process.
Environment processEnvironment();

} // namespace report

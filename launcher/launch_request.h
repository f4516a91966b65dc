// What the `quilldeck` command line asks for.
#pragma once

#include <string>
#include <vector>

enum class LaunchAction { StartTutor, ShowHelp, ShowVersion, RunReport, BadUsage };

struct LaunchRequest {
    LaunchAction action = LaunchAction::StartTutor;
    std::string home;                     // --home DIR; empty = not given
    bool quick = false;                   // --quick
    std::string text;                     // --text FILE; empty = not given
    int minutes = 0;                      // --minutes N; 0 = not given
    std::vector<std::string> reportArgs;  // what follows `report`
    std::string error;                    // BadUsage: the one-line message
};

// Reads the arguments after the program name. Options come before the
// `report` command; everything after it is the report's own.
LaunchRequest parseLaunchArguments(const std::vector<std::string>& args);

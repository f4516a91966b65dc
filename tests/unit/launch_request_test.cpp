// The `quilldeck` command line: options, the report command and bad usage.
#include "launcher/launch_request.h"

#include <gtest/gtest.h>

// Runs parseLaunchArguments over a table of argument lists and compares the action, error text,
// home directory, quick flag and report arguments it returns. The lists hold only what follows the
// program name, and every failure message prints the list that caused it.
TEST(LaunchRequest, ArgumentsAndWhatTheyAskFor)
{
    using enum LaunchAction;
    struct Case {
        std::vector<std::string> args;
        LaunchAction action;
        std::string home;
        bool quick;
        std::vector<std::string> reportArgs;
        std::string error;
    };
    // Arguments are read from left to right. Help and version end the reading, so the bad option
    // after --version goes unnoticed, while -x before --help is an error. A repeated --home keeps
    // the last value, and an empty one counts as missing.
    const Case cases[] = {
        { {}, StartTutor, "", false, {}, "" },
        { { "--quick" }, StartTutor, "", true, {}, "" },
        { { "-q", "--home", "/srv/class" }, StartTutor, "/srv/class", true, {}, "" },
        { { "--home=rel/dir" }, StartTutor, "rel/dir", false, {}, "" },
        { { "--home", "a", "--home", "b" }, StartTutor, "b", false, {}, "" },
        { { "--version", "--bogus" }, ShowVersion, "", false, {}, "" },
        { { "--quick", "-h" }, ShowHelp, "", true, {}, "" },
        // Everything after `report` is the report's, options included.
        { { "--home", "h", "report", "--help", "--quick" }, RunReport, "h", false, { "--help", "--quick" }, "" },
        { { "report" }, RunReport, "", false, {}, "" },
        { { "--bogus" }, BadUsage, "", false, {}, "unknown option '--bogus'" },
        { { "-x", "--help" }, BadUsage, "", false, {}, "unknown option '-x'" },
        { { "lesson" }, BadUsage, "", false, {}, "unknown command 'lesson'" },
        { { "--home" }, BadUsage, "", false, {}, "option '--home' needs a directory" },
        { { "--home=" }, BadUsage, "", false, {}, "option '--home' needs a directory" },
        // The shortest and a long directory name are the directory's own to judge.
        { { "--home=/" }, StartTutor, "/", false, {}, "" },
        { { "--home", std::string(4095, 'd') }, StartTutor, std::string(4095, 'd'), false, {}, "" },
    };
    for (const Case& c : cases) {
        std::string what = ::testing::PrintToString(c.args);
        LaunchRequest r = parseLaunchArguments(c.args);
        EXPECT_EQ(r.action, c.action) << what;
        EXPECT_EQ(r.error, c.error) << what;
        // For bad usage only the action and the error text are fixed; the other fields are left
        // unchecked.
        if (c.action == BadUsage)
            continue;
        EXPECT_EQ(r.home, c.home) << what;
        EXPECT_EQ(r.quick, c.quick) << what;
        EXPECT_EQ(r.reportArgs, c.reportArgs) << what;
    }
}

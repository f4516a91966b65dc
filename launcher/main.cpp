// `quilldeck`: the one command users type. It reads its options, sets the
// settings they stand for, and replaces itself with `coach` (or `report`)
// from the installation's program directory. It never touches the terminal.
#include "common/os/make_directories.h"
#include "common/os/practice_settings.h"
#include "common/os/program_directory.h"
#include "launcher/launch_request.h"
#include "launcher/usage_text.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int usageError = 2;
constexpr int homeError = 1;
constexpr int cannotStart = 127;

void fail(const std::string& message) { std::fprintf(stderr, "quilldeck: %s\n", message.c_str()); }

// The installed programs' directory relative to the launcher's; in a build
// tree the programs stand beside the launcher.
std::string programDirectory()
{
    std::string self = runningProgramDirectory().value_or(".");
    std::string installed = self + "/" + QUILLDECK_PROGRAMS_FROM_LAUNCHER;
    if (::access((installed + "/coach").c_str(), X_OK) == 0)
        return installed;
    return self;
}

// 0 when `dir` is a directory, else why not.
int directoryError(const std::string& dir)
{
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0)
        return errno;
    return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

// Makes the learner directory of --home (the report, which never writes,
// only needs it to be there) and names it in QUILLDECK_HOME as an absolute
// path; false after reporting why it cannot be used.
bool useHome(const std::string& dir, bool make)
{
    if (int err = make ? makeDirectories(dir, 0700) : directoryError(dir); err != 0) {
        fail("cannot use '" + dir + "' as the learner directory: " + std::strerror(err));
        return false;
    }
    char resolved[PATH_MAX];
    const char* absolute = ::realpath(dir.c_str(), resolved) ? resolved : dir.c_str();
    ::setenv("QUILLDECK_HOME", absolute, 1);
    return true;
}

int execProgram(const std::string& path, const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    std::string program = path;
    argv.push_back(program.data());
    std::vector<std::string> copies = args;
    for (std::string& arg : copies)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    ::execv(path.c_str(), argv.data());
    fail("cannot start " + path + ": " + std::strerror(errno));
    return cannotStart;
}

} // namespace

int main(int argc, char** argv)
{
    LaunchRequest request = parseLaunchArguments(std::vector<std::string>(argv + 1, argv + argc));
    switch (request.action) {
    case LaunchAction::ShowHelp:
        std::fputs(usageText, stdout);
        return 0;
    case LaunchAction::ShowVersion:
        std::puts("quilldeck " QUILLDECK_VERSION);
        return 0;
    case LaunchAction::BadUsage:
        fail(request.error + " (see 'quilldeck --help')");
        return usageError;
    case LaunchAction::StartTutor:
    case LaunchAction::RunReport:
        break;
    }
    if (!request.home.empty() && !useHome(request.home, request.action == LaunchAction::StartTutor))
        return homeError;
    if (request.quick)
        ::setenv("QUILLDECK_QUICK_START", "1", 1);
    // The settings of a practice text and a test are checked once, by coach
    // before it takes the terminal. The text is named by its absolute path:
    // the programs of the run read it long after this one has gone.
    if (request.action == LaunchAction::StartTutor) {
        if (!request.text.empty()) {
            char resolved[PATH_MAX];
            ::setenv(practiceTextVariable, ::realpath(request.text.c_str(), resolved) ? resolved : request.text.c_str(), 1);
        }
        if (request.minutes != 0)
            ::setenv(testMinutesVariable, std::to_string(request.minutes).c_str(), 1);
    }
    std::string dir = programDirectory();
    if (request.action == LaunchAction::RunReport) {
        std::string report = dir + "/report";
        if (::access(report.c_str(), X_OK) != 0) {
            fail("the report program is not installed (" + report + ")");
            return usageError;
        }
        return execProgram(report, request.reportArgs);
    }
    return execProgram(dir + "/coach", {});
}

// The drives of a user's installation, read from the environment, and the
// making of the learner directory.
#include "common/os/drives.h"
#include "common/os/data_directory.h"
#include "common/os/file_name.h"
#include "common/os/files.h"
#include "common/os/make_directories.h"
#include "common/os/posix_io.h"
#include "common/os/program_directory.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace {

// Turns environment variables into the directories that stand for the drives, and makes a
// learner's directory when a write needs it. An unset variable and an empty one count as the same
// throughout. drivesFromEnvironment() only picks the learner path and does not create it;
// makePrivateDirectory() does that later.
std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string homeDirectory()
{
    std::string home = environment("HOME");
    if (!home.empty())
        return home;
    // getpwuid() returns storage that a later call may overwrite, so pw_dir is copied into the
    // returned string at once.
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return ".";
}

// With only HOME=/home/u set this gives /home/u/.local/share/quilldeck; QUILLDECK_HOME is used as
// it stands, with nothing appended.
std::string learnerDirectory()
{
    if (std::string home = environment("QUILLDECK_HOME"); !home.empty())
        return home;
    // A relative XDG_DATA_HOME is invalid and ignored.
    if (std::string data = environment("XDG_DATA_HOME"); !data.empty() && data.front() == '/')
        return data + "/quilldeck";
    return homeDirectory() + "/.local/share/quilldeck";
}

} // namespace

DriveConfig drivesFromEnvironment()
{
    DriveConfig drives;
    drives.learnerDir = learnerDirectory();
    drives.installedDataDir = dataDirectoryFor(environment("QUILLDECK_DATA_DIR"), runningProgramDirectory().value_or("."));
    static constexpr const char* driveVariables[] = { "QUILLDECK_DRIVE_A", "QUILLDECK_DRIVE_B", "QUILLDECK_DRIVE_C", "QUILLDECK_DRIVE_D" };
    // Index 0 is A:, the numbering parseFileName() uses; an empty entry is a drive without a disk.
    for (std::size_t i = 0; i < drives.driveDirs.size(); ++i)
        drives.driveDirs[i] = environment(driveVariables[i]);
    return drives;
}

FileStatus makePrivateDirectory(const std::string& dir)
{
    if (dir.empty())
        return std::unexpected(fileError::diskNotReady);
    // A directory already there keeps its mode.
    if (directoryExists(dir))
        return {};
    if (int err = makeDirectories(dir, 0700); err != 0)
        return std::unexpected(openError(err, dir));
    return {};
}

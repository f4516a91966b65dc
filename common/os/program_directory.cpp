// The running executable's directory, read from /proc/self/exe.
#include "common/os/program_directory.h"
#include "common/os/posix_io.h"

#include <cerrno>
#include <climits>
#include <unistd.h>

// Finds where the program lives by following the /proc/self/exe link and cutting the file name off
// its target.
FileResult<std::string> runningProgramDirectory()
{
    constexpr const char* link = "/proc/self/exe";
    char self[PATH_MAX];
    ssize_t length = ::readlink(link, self, sizeof self - 1);
    if (length <= 0)
        return std::unexpected(errorFromErrno(errno != 0 ? errno : ENOENT, link));
    std::string path(self, static_cast<std::size_t>(length));
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::unexpected(errorFromErrno(ENOENT, link));
    // The root keeps its slash: "/tutor" gives "/", while "/usr/bin/tutor" gives "/usr/bin".
    path.erase(slash == 0 ? 1 : slash);
    return path;
}

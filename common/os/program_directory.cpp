// The running executable's directory, read from /proc/self/exe.
#include "common/os/program_directory.h"

#include <cerrno>
#include <climits>
#include <unistd.h>

std::expected<std::string, int> runningProgramDirectory()
{
    char self[PATH_MAX];
    ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return std::unexpected(errno != 0 ? errno : ENOENT);
    std::string path(self, static_cast<std::size_t>(length));
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::unexpected(ENOENT);
    path.erase(slash == 0 ? 1 : slash);
    return path;
}

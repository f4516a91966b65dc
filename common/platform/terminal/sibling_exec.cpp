// Exec of a sibling executable.
#include "common/platform/terminal/sibling_exec.h"

#include <cerrno>
#include <climits>
#include <unistd.h>

int execSibling(const std::string& name)
{
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        return EINVAL;
    char self[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return errno != 0 ? errno : ENOENT;
    std::string path(self, static_cast<std::size_t>(length));
    path.erase(path.rfind('/') + 1);
    path += name;
    char* const argv[] = { path.data(), nullptr };
    execv(path.c_str(), argv);
    return errno;
}

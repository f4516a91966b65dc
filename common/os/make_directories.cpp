// mkdir of a path and its parents, one component after another.
#include "common/os/make_directories.h"

#include <cerrno>
#include <sys/stat.h>

// Makes each prefix of the path in turn, from left to right, then checks with stat what stands at
// the full path.
int makeDirectories(const std::string& dir, mode_t mode)
{
    if (dir.empty())
        return ENOENT;
    // Searching from index 1 passes over a leading slash: "/a/b" tries "/a", then "/a/b".
    for (std::size_t slash = dir.find('/', 1);; slash = dir.find('/', slash + 1)) {
        std::string part = dir.substr(0, slash);
        if (!part.empty() && part.back() != '/' && ::mkdir(part.c_str(), mode) != 0 && errno != EEXIST)
            return errno;
        if (slash == std::string::npos)
            break;
    }
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0)
        return errno;
    return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

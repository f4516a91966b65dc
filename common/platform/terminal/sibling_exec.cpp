// Exec of a sibling executable.
#include "common/platform/terminal/sibling_exec.h"

#include "common/platform/program_directory.h"

#include <cerrno>
#include <unistd.h>

// Replaces this process with the named file beside the running executable. A plain name keeps the
// path inside that directory; returning at all means failure, with an error number.
int execSibling(const std::string& name)
{
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        return EINVAL;
    auto dir = runningProgramDirectory();
    if (!dir)
        return dir.error();
    std::string path = *dir + "/" + name;
    char* const argv[] = { path.data(), nullptr };
    execv(path.c_str(), argv);
    return errno;
}

// Replacing this process by another program of the tutor, found beside it.
#include "common/handoff/sibling_exec.h"

#include "common/os/program_directory.h"

#include <cerrno>
#include <unistd.h>

int execSibling(const std::string& name)
{
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        return EINVAL;
    auto dir = runningProgramDirectory();
    if (!dir)
        return dir.error().osErrno;
    std::string path = *dir + "/" + name;
    char* const argv[] = { path.data(), nullptr };
    execv(path.c_str(), argv);
    return errno;
}

// The data directory: the setting, the installed layout, or the build tree.
#include "common/os/data_directory.h"

#include "common/os/file_name.h"

#include <filesystem>
#include <unistd.h>

namespace {

// Both relative to the directory of the running program; the build
// computes them from its install directories and its own layout.
constexpr const char* installedFromProgram = QUILLDECK_DATA_FROM_PROGRAM;
constexpr const char* buildTreeFromProgram = QUILLDECK_BUILD_DATA_FROM_PROGRAM;

std::string beside(const std::string& programDir, const char* relative)
{
    return (std::filesystem::path(programDir) / relative).lexically_normal().string();
}

// A directory whose entries can be listed and opened.
bool usable(const std::string& dir) { return directoryExists(dir) && ::access(dir.c_str(), R_OK | X_OK) == 0; }

} // namespace

std::string dataDirectoryFor(const std::string& setting, const std::string& programDir)
{
    std::string chosen = setting;
    if (chosen.empty()) {
        chosen = beside(programDir, installedFromProgram);
        if (std::string built = beside(programDir, buildTreeFromProgram); !directoryExists(chosen) && directoryExists(built))
            chosen = built;
    }
    return usable(chosen) ? chosen : "";
}

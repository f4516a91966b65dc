// The data directory: the setting, the installed layout, or the build tree.
#include "common/platform/data_directory.h"

#include "common/platform/file_name.h"

#include <filesystem>

namespace {

// Both relative to the directory of the running program; the build
// computes them from its install directories and its own layout.
constexpr const char* installedFromProgram = QUILLDECK_DATA_FROM_PROGRAM;
constexpr const char* buildTreeFromProgram = QUILLDECK_BUILD_DATA_FROM_PROGRAM;

std::string beside(const std::string& programDir, const char* relative)
{
    return (std::filesystem::path(programDir) / relative).lexically_normal().string();
}

} // namespace

std::string dataDirectoryFor(const std::string& setting, const std::string& programDir)
{
    if (!setting.empty())
        return setting;
    std::string installed = beside(programDir, installedFromProgram);
    if (directoryExists(installed))
        return installed;
    if (std::string built = beside(programDir, buildTreeFromProgram); directoryExists(built))
        return built;
    return installed;
}

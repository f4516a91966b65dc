// The data directory: the setting, the installed layout, or the build tree.
#include "common/os/data_directory.h"

#include "common/os/file_name.h"

#include <algorithm>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

// Both relative to the directory of the running program; the build
// computes them from its install directories and its own layout.
constexpr const char* installedFromProgram = QUILLDECK_DATA_FROM_PROGRAM;
constexpr const char* buildTreeFromProgram = QUILLDECK_BUILD_DATA_FROM_PROGRAM;

// `relative` seen from `dir`, written without "." or ".." parts, as the
// C++ library's lexical normal form would write it; that form would bring
// the library's locale support into every program, and a larger program
// takes longer to start and more memory.
std::string beside(const std::string& dir, std::string_view relative)
{
    const bool absolute = !dir.empty() && dir.front() == '/';
    std::vector<std::string_view> parts;
    for (std::string_view path : { std::string_view(dir), relative }) {
        std::size_t pos = 0;
        while (pos <= path.size()) {
            std::size_t end = std::min(path.find('/', pos), path.size());
            std::string_view part = path.substr(pos, end - pos);
            if (part == "..") {
                if (!parts.empty() && parts.back() != "..")
                    parts.pop_back();
                else if (!absolute)
                    parts.push_back(part);
            } else if (!part.empty() && part != ".") {
                parts.push_back(part);
            }
            pos = end + 1;
        }
    }
    std::string out = absolute ? "/" : "";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out += '/';
        out += parts[i];
    }
    return out.empty() ? "." : out;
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

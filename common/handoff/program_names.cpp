// The one table of program names.
#include "common/handoff/program_names.h"

#include <array>
#include <utility>

namespace {

// Both lookups walk this one table in opposite directions, so a program's row here serves kind to
// name and name to kind alike.
constexpr std::array<std::pair<ProgramKind, std::string_view>, 4> names { {
    { ProgramKind::Coach, "coach" },
    { ProgramKind::Desk, "desk" },
    { ProgramKind::Board, "board" },
    { ProgramKind::Drill, "drill" },
} };

} // namespace

std::string_view programName(ProgramKind kind)
{
    for (const auto& [k, name] : names)
        if (k == kind)
            return name;
    // A kind without a row gives an empty name, which execSibling refuses with EINVAL.
    return {};
}

std::optional<ProgramKind> programNamed(std::string_view name)
{
    for (const auto& [kind, n] : names)
        if (n == name)
            return kind;
    return std::nullopt;
}

// The executable that runs each program: a hand-off names a ProgramKind and
// the sibling of this name is started.
#pragma once

#include "common/platform/program_kind.h"

#include <optional>
#include <string_view>

std::string_view programName(ProgramKind kind);
// The program an executable name stands for; none for any other name.
std::optional<ProgramKind> programNamed(std::string_view name);

// The directory that holds the running executable.
#pragma once

#include <expected>
#include <string>

// The directory of the running executable, symbolic links resolved, without
// a trailing slash; the errno of the failure when it cannot be read.
std::expected<std::string, int> runningProgramDirectory();

// The directory that holds the running executable.
#pragma once

#include "common/text/file_error.h"

#include <string>

// The directory of the running executable, symbolic links resolved, without
// a trailing slash; the error of /proc/self/exe when it cannot be read.
FileResult<std::string> runningProgramDirectory();

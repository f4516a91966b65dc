// The learner data directory: made when first written to.
#pragma once

#include "common/text/file_error.h"

#include <string>

// Makes `dir` and any missing parents with mode 0700; nothing when it is
// already there.
FileStatus makePrivateDirectory(const std::string& dir);

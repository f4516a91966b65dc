// File names as the programs give them: an optional drive prefix ("B:")
// and a plain file name, or the printer device "LPT1:"; and finding a
// directory entry by name without regard to case.
#pragma once

#include "common/text/file_error.h"

#include <string>
#include <string_view>

struct FileName {
    bool printer = false; // "LPT1:"
    int drive = -1;       // -1 the current drive, 0..3 for A: .. D:
    std::string file;     // the plain name, as given
};

// Splits and checks a name. A plain name is printable ASCII without path
// separators, drive colons, wildcards or a leading dot, so that it cannot
// leave the drive's directory: anything else is error 64.
FileResult<FileName> parseFileName(std::string_view name);

// Two names equal without regard to ASCII case.
bool equalIgnoringCase(std::string_view a, std::string_view b);

// The name of the regular file in `dir` whose name equals `file` without
// regard to ASCII case (an exact match wins); error 53 when there is none,
// or the error that kept the directory from being read.
FileResult<std::string> findEntry(const std::string& dir, std::string_view file);

bool directoryExists(const std::string& dir);

// Making a directory with its missing parents.
#pragma once

#include <string>
#include <sys/types.h>

// Makes `dir` and every missing parent with `mode`; 0 when `dir` is a
// directory afterwards (or already was), else the errno of the failure
// (ENOTDIR when a file stands in the way).
int makeDirectories(const std::string& dir, mode_t mode);

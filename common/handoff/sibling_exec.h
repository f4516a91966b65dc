// Starting a sibling program: the executable of that name in the directory
// of the running one, replacing this process.
#pragma once

#include <string>

// Returns only on failure, with the errno of the failure.
int execSibling(const std::string& name);

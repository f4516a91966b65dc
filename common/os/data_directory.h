// Where the delivered data files (word lists, help file, manuals) are
// looked for, decided at run time so that an installed tree can be moved.
#pragma once

#include <string>

// `setting` (QUILLDECK_DATA_DIR) when it is not empty; else the installed
// layout's share directory relative to `programDir` when it is a directory;
// else the build tree's copy of data/ when it is. A directory that is not
// there, not a directory or cannot be read gives "": no delivered files,
// so the tutor says it cannot find each one it needs.
std::string dataDirectoryFor(const std::string& setting, const std::string& programDir);

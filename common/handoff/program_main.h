// Running a program as a process of its own: take over the hand-off blob,
// set up the terminal, run the program, then exec the sibling it hands off
// to, restart `coach`, or end the tutor with the terminal restored.
#pragma once

#include "common/platform/transfer.h"

// `name` is the program's own name ("coach", "desk", "board", "drill").
int programMain(const char* name, ProgramEntry entry, int argc, char** argv);

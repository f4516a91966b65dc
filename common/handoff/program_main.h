// Running a program as a process of its own: take over the hand-off blob,
// set up the terminal, run the program, then exec the sibling it hands off
// to, restart `coach`, or end the tutor with the terminal restored.
#pragma once

#include "common/handoff/program_names.h"
#include "common/platform/transfer.h"

// The executable a hand-off to each program starts: the tutor's own table,
// or, for a stand-alone program that hands off to itself, its own name.
using ExecutableNames = std::string_view (*)(ProgramKind);

// `kind` is the program that runs.
int programMain(ProgramKind kind, ProgramEntry entry, int argc, char** argv, ExecutableNames names = programName);

// The yes/no question asked on the row the cursor is on.
#pragma once

#include "common/platform/program_context.h"

// Asks until the answer starts with one of "YyNn" and returns its position
// there (1 or 2 yes, 3 or 4 no). Returns 0 when the learner confirmed a
// quit instead (abortFlag is then 1 and keyCode 9), or pressed F1 or F2
// (keyCode 1 or 2) for the caller to open help or the instructions.
int askYesNo(ProgramContext& c);

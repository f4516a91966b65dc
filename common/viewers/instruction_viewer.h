// The instruction viewer: pages through the instruction manual, with
// paging keys, page numbers and paragraph letters, F1 for help and F3 to
// print the manual.
#pragma once

#include "common/platform/program_context.h"

void showInstructions(ProgramContext& c);

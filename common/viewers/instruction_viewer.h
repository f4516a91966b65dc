// The instruction viewer: pages through the instruction manual, with
// paging keys, page numbers and paragraph letters, F1 for help and F3 to
// print the manual.
#pragma once

#include "common/platform/program_context.h"

// Who opened the viewer: a program's screen, which the viewer redraws when
// it closes, or the help viewer, which redraws the screen below it itself.
enum class ViewerCaller { screen, helpViewer };

void showInstructions(ProgramContext& c, ViewerCaller caller);

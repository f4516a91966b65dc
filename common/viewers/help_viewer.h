// The help viewer: shows the help topic c.helpTopic from the help file,
// offers F2 for the instructions, and redraws the screen the learner came
// from when it closes.
#pragma once

#include "common/platform/program_context.h"

void showHelp(ProgramContext& c);

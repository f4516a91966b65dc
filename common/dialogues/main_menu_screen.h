// The main menu screen, drawn by desk and shown by coach as its title.
#pragma once

#include "common/platform/program_context.h"

// The tutor's name and version, and how to get help: the two notice lines
// of the first main menu.
extern const char* const noticeLine1;
extern const char* const noticeLine2;

void drawMainMenu(ProgramContext& c);

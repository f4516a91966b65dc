// The lesson picture: the title, the keyboard in the learner's layout and
// both hands, drawn from the tables and geometry kept in the session record.
// `board` draws it when a lesson begins; `drill` draws it again after a
// viewer has used the whole screen.
#pragma once

#include "common/platform/program_context.h"

// Row 2: the title.
void drawTitle(ProgramContext& c);
// Recomputes the keyboard geometry, then draws the frame, the key caps, the
// Shift and Enter marks and the space bar (rows 4 to 10).
void drawKeyboard(ProgramContext& c);
// The six lines of each hand (rows 17 to 22), fingers as the lines show them.
void drawHands(ProgramContext& c);
// Clears the screen and draws the title, the keyboard and the hands.
void drawLessonPicture(ProgramContext& c);

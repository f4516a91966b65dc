// The quit dialogue that coach, desk and drill run after reading keys, and
// the dispatcher's first steps that act on its outcome.
#pragma once

#include "common/platform/program_context.h"
#include "common/platform/transfer.h"

#include <optional>

// Acts on keyCode: F7 or ESC ask "Are you sure? (y/n):" and a yes abandons
// the stage; Alt+F9 moves to the next stage without asking. When Alt+F9
// ends the tutor at once (state 1 or 6) it asks c.endRequest for it and
// abandons the stage, and returns true, so a caller that can end at once
// may return c.endRequest; every other caller just returns on abortFlag and
// the dispatcher's quit step ends the tutor.
bool quitDialogue(ProgramContext& c);

// What a confirmed quit leaves in the record: keyCode F7, a lesson (state
// 4) left as state 5 and any other stage as 6, the stage abandoned.
void markConfirmedQuit(SessionRecord& r);

// Where a quit confirmed outside a lesson leads a program: coach and board
// have no menu to go back to, desk and drill go to the main menu.
enum class ConfirmedQuit { endsTheTutor, leadsToMainMenu };

// Step 2 of every dispatcher pass: an end of the tutor asked for in a stage
// ends it; a quit confirmed outside a lesson goes where `quit` says.
std::optional<Transfer> dispatcherQuitStep(ProgramContext& c, ConfirmedQuit quit);

// Step 3: a state outside 1..6 restarts coach.
inline bool stateOutOfRange(const SessionRecord& r) { return r.state < stages::first || r.state > stages::last; }

// The quit dialogue that coach, desk and drill run after reading keys, and
// the dispatcher's first steps that act on its outcome.
#pragma once

#include "common/program_context.h"
#include "common/transfer.h"

#include <optional>

// Acts on keyCode: F7 or ESC ask "Are you sure? (y/n):" and a yes abandons
// the stage; Alt+F9 moves to the next stage without asking. Returns the end
// of the tutor when Alt+F9 ends it at once (state 1 or 6).
std::optional<Transfer> quitDialogue(ProgramContext& c);

// Step 2 of every dispatcher pass: a confirmed quit outside a lesson ends
// the tutor (coach, board) or leads to the main menu (desk, drill).
std::optional<Transfer> dispatcherQuitStep(ProgramContext& c);

// Step 3: a state outside 1..6 restarts coach.
inline bool stateOutOfRange(const SessionRecord& r) { return r.state < 1 || r.state > 6; }

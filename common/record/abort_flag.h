// The record's abort flag, as the dispatchers read it: set when the running
// stage is abandoned (a confirmed quit, Alt+F9, a file that cannot be read
// or written), cleared when a stage starts afresh.
#pragma once

#include "common/record/key_codes.h"
#include "common/record/session_record.h"

inline bool stageAbandoned(const SessionRecord& r) { return r.abortFlag != 0; }
// A quit the learner confirmed (F7 or ESC, then yes): the stage abandoned
// with F7 as its key.
inline bool quitConfirmed(const SessionRecord& r) { return r.abortFlag == 1 && r.keyCode == keyCodes::f7; }

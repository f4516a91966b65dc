// The key readers that turn keystrokes into the keyCode of the hand-off
// protocol.
#pragma once

#include "common/platform/program_context.h"

// Drains the keys typed so far without waiting. In desk and drill it sets
// keyCode (the last special key or ESC among them), lastKeyLength,
// enterTabIndex and fieldText; in coach only the special keys count and
// keyCode is left alone when there are none.
void readSpecialKeys(ProgramContext& c);
// Reads and discards every pending key.
void flushKeys(ProgramContext& c);
// Waits (sleeping) until a key has been read by readSpecialKeys.
void waitKey(ProgramContext& c);
// Keeps a failure on the screen until a key (typed after it was shown).
void holdUntilKey(ProgramContext& c);
// The position (1..53) of a scan code in specialKeys, 0 when absent.
int specialKeyPosition(const SessionRecord& r, int scanCode);

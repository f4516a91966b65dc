// The key readers that turn keystrokes into the keyCode of the hand-off
// protocol.
#pragma once

#include "common/platform/program_context.h"

// What a key reading takes: everything a screen with fields needs (desk and
// drill), or the special keys alone (coach's title screen, which has none).
enum class KeyReading { forFields, specialKeysOnly };

// Drains the keys typed so far without waiting. For fields it sets keyCode
// (the last special key or ESC among them, none without one), lastKeyLength,
// enterTabIndex and fieldText; with the special keys only, only they count
// and keyCode is left alone when there are none.
void readSpecialKeys(ProgramContext& c, KeyReading reading = KeyReading::forFields);
// Reads and discards every pending key.
void flushKeys(ProgramContext& c);
// Waits (sleeping) until a key has been read by readSpecialKeys.
void waitKey(ProgramContext& c);
// Keeps a failure on the screen until a key (typed after it was shown).
void holdUntilKey(ProgramContext& c);
// The position (1..53) of a scan code in specialKeys, 0 when absent.
int specialKeyPosition(const SessionRecord& r, int scanCode);

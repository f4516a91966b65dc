// Where each character's key is on the keyboard picture and which finger
// strikes it: `keyRow`, `keyColumn` and `keyFinger`, indexed by character
// code - 31 (1 is the blank, 95 the tilde).
#pragma once

#include "common/record/session_record.h"

constexpr int spaceBarRow = 5;

// The index into the key position tables of character code c.
constexpr int keyIndexOf(int c) { return c - 31; }

// The key position tables from the layout strings, the row table and the
// keyboard geometry; fingers by the finger rule and the exceptions of the
// layout `builtKeyboardLetter` names. Codes that no key produces are left
// as they are.
void buildKeyPositions(SessionRecord& r);

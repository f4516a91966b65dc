// The starting values coach gives the session record: the special-key
// string, the box characters and the title stage's values.
#pragma once

#include "common/record/session_record.h"

#include <string>

// 53 characters: the scan code of each special key by its position.
std::string buildSpecialKeys();
// The double-line box characters of code page 437.
void setBoxCharacters(SessionRecord& r);
// The values the title stage starts from: keyboard, colours, widths, roster.
void titleDefaults(SessionRecord& r);
// Every starting value coach gives a cleared record (state 1).
void giveStartingValues(SessionRecord& r);

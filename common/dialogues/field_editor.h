// The field input editor: edits a fixed-length field in place at the
// cursor, accepts the characters of its form's set, ends on Enter, Tab, ESC
// or a special key, and gives up after idleLimit minutes without a key.
#pragma once

#include "common/platform/program_context.h"
#include "common/text/name_charset.h"

#include <string_view>

// The four entry forms. Each reads into c.fieldText with c.fieldLength.
void editExisting(ProgramContext& c);      // keeps the previous text, printable characters
void editPrintable(ProgramContext& c);     // empty field, printable characters
void editName(ProgramContext& c);          // empty field, name characters
void editSignedInteger(ProgramContext& c); // empty field, " +-0123456789"
// A signed-integer field that keeps its previous text, as editExisting does
// (a field taken up again after a viewer).
void editExistingSignedInteger(ProgramContext& c);

// Removes leading and trailing blanks, tabs and line feeds.
void trimField(ProgramContext& c);
// validNumber: the text is not empty and every character is one of
// "0123456789. +-".
void isNumericText(ProgramContext& c);

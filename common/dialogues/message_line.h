// The message line shared by desk's screens and the viewers: one-line
// messages centred on the row messageRow, and row clearing.
#pragma once

#include "common/platform/program_context.h"

#include <string_view>

void showMessage(ProgramContext& c, std::string_view text);
void clearMessage(ProgramContext& c);
// Blanks rows `firstRow` .. bottomRow in normal colour; the cursor stays.
void clearRows(ProgramContext& c, int firstRow);
// Blanks row `row` in normal colour; the cursor is left at the row's end.
void clearRow(ProgramContext& c, int row);
// Blanks from the cursor to column 80 (79 on rows 24 and 25, so the screen
// never scrolls).
void clearToLineEnd(ProgramContext& c);

// Printing the tutor's printed manual: the document file is copied to the
// printer unchanged, followed by a form feed.
#pragma once

#include "common/platform/program_context.h"

void printDocument(ProgramContext& c);

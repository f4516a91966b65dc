// Placeholder until the process runner lands.
#include "common/program_main.h"

int programMain(const char*, ProgramEntry, int, char**) { return 1; }

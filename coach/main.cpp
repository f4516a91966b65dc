// Starts `coach` as a process of its own.
#include "coach/coach_program.h"

#include "common/core/program_main.h"

int main(int argc, char** argv) { return programMain("coach", coach::run, argc, argv); }

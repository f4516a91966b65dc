// Starts `desk` as a process of its own.
#include "desk/desk_program.h"

#include "common/handoff/program_main.h"

int main(int argc, char** argv) { return programMain(ProgramKind::Desk, desk::run, argc, argv); }

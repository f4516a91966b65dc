// Starts `drill` as a process of its own.
#include "drill/drill_program.h"

#include "common/handoff/program_main.h"

int main(int argc, char** argv) { return programMain(ProgramKind::Drill, drill::run, argc, argv); }

// Starts `board` as a process of its own.
#include "board/board_program.h"

#include "common/handoff/program_main.h"

int main(int argc, char** argv) { return programMain(ProgramKind::Board, board::run, argc, argv); }

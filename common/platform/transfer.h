// Where control goes when a program ends: a hand-off to a sibling program,
// a restart of `coach`, the end of the tutor, or the end of this program
// with a line left for the user.
#pragma once

#include "common/platform/platform.h"
#include "common/platform/program_kind.h"
#include "common/record/session_record.h"

#include <string>

enum class TransferKind { HandOff, Restart, EndTutor, EndProgram };

struct Transfer {
    TransferKind kind = TransferKind::EndTutor;
    ProgramKind program = ProgramKind::Coach; // HandOff: desk, board or drill
    std::string message;                      // EndProgram: the line left on the screen
    int exitCode = 0;

    static Transfer handOff(ProgramKind to) { return { TransferKind::HandOff, to, {}, 0 }; }
    static Transfer restart() { return { TransferKind::Restart, ProgramKind::Coach, {}, 0 }; }
    static Transfer endTutor() { return { TransferKind::EndTutor, ProgramKind::Coach, {}, 0 }; }
    static Transfer endProgram(std::string line, int code) { return { TransferKind::EndProgram, ProgramKind::Coach, std::move(line), code }; }
};

// A program is a function of the session record and the platform. Each call
// starts with fresh program variables, as after a real hand-off.
using ProgramEntry = Transfer (*)(SessionRecord& record, Platform& platform);

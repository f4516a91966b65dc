// Where control goes when a program ends: a hand-off to a sibling program,
// a restart of `coach`, the end of the tutor, or the end of this program
// with a line left for the user.
#pragma once

#include "common/platform/platform.h"
#include "common/record/session_record.h"

#include <string>

enum class TransferKind { HandOff, Restart, EndTutor, EndProgram };

struct Transfer {
    TransferKind kind = TransferKind::EndTutor;
    std::string program; // HandOff: "desk", "board" or "drill"
    std::string message; // EndProgram: the line left on the screen
    int exitCode = 0;

    static Transfer handOff(std::string name) { return { TransferKind::HandOff, std::move(name), {}, 0 }; }
    static Transfer restart() { return { TransferKind::Restart, "coach", {}, 0 }; }
    static Transfer endTutor() { return { TransferKind::EndTutor, {}, {}, 0 }; }
    static Transfer endProgram(std::string line, int code) { return { TransferKind::EndProgram, {}, std::move(line), code }; }
};

// A program is a function of the session record and the platform. Each call
// starts with fresh program variables, as after a real hand-off.
using ProgramEntry = Transfer (*)(SessionRecord& record, Platform& platform);

// A program context over the headless backend, for testing shared routines
// without running a program.
#pragma once

#include "tests/support/captured_printer.h"
#include "tests/support/headless_backend.h"
#include "common/os/printer.h"
#include "common/platform/program_context.h"
#include "common/record/starting_values.h"

struct HeadlessContext {
    HeadlessContext()
        : c(record, platform)
    {
        record.specialKeys = buildSpecialKeys();
        record.enterTabKeys = std::string { '\r', '\t' };
        record.speedFactor = 1;
        record.screenWidth = 80;
        record.idleLimit = 20.0f;
        record.messageRow = 22;
        record.bottomRow = 24;
    }

    // Members are constructed in this order: files and platform take references to earlier
    // members, and c comes last.
    HeadlessBackend backend;
    CapturedPrinter printer;
    Files files { DriveConfig {}, printer };
    Platform platform { backend, files, printer };
    SessionRecord record {};
    ProgramContext c;
};

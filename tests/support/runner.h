// The in-process runner for scenario tests: runs the programs one after
// another on the headless backend, with the same meaning as real hand-offs:
// a fresh program call per start, the record kept by a hand-off and cleared
// by a restart.
#pragma once

#include "tests/support/captured_printer.h"
#include "tests/support/headless_backend.h"
#include "common/platform/platform.h"
#include "common/os/printer.h"
#include "common/platform/transfer.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct Tutor {
    Tutor();
    ~Tutor();

    // Runs from `program` until the tutor ends, a program ends, the script
    // runs out (ScenarioEnd), or `maxStarts` programs have run.
    void run(std::string program = "coach", int maxStarts = 200);

    const ScreenBuffer& screen() const { return platform->console.buffer(); }
    std::string row(int r) const; // one row as UTF-8, trailing blanks kept

    // The learner directory: a temporary one, made in advance so that each
    // test's files stay apart (desk_new_account_test starts without one).
    std::filesystem::path home;
    std::filesystem::path dataDir;              // installed data directory
    std::array<std::filesystem::path, 4> drive; // A: .. D:, empty = no disk
    HeadlessBackend backend;
    CapturedPrinter printer;
    std::unique_ptr<Files> files;
    std::unique_ptr<Platform> platform;
    SessionRecord record {};

    // What happened: every program started, in order, and how it ended.
    std::vector<std::string> started;
    Transfer last;
    bool scenarioEnded = false;

    // Called at every hand-off with the program that handed on and the
    // record as the next program receives it.
    std::function<void(const std::string& from, const SessionRecord& handed)> onHandOff;
    // Hand-offs whose record the next program refused.
    int refusedHandOffs = 0;

    // Rebuilds the file layer after the test changed `drive` or `dataDir`.
    void remountDrives();
};

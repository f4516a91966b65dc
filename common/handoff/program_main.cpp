// Running one program as a process: take over the hand-off blob, set up
// the terminal, run the program, then go where it says: exec the sibling it
// hands off to, restart `coach`, or end with the terminal restored.
#include "common/handoff/program_main.h"

#include "common/handoff/handoff_blob.h"
#include "common/text/cp437.h"
#include "common/os/device_printer.h"
#include "common/os/file_locks.h"
#include "common/os/files.h"
#include "common/handoff/carried_keys.h"
#include "common/handoff/session_fd.h"
#include "common/handoff/sibling_exec.h"
#include "common/terminal/terminal_backend.h"
#include "common/terminal/terminal_modes.h"
#include "common/os/termination_signals.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Exit status of a program that could not pass control on.
constexpr int cannotStart = 127;
// Exit status after an unexpected failure inside a program.
constexpr int internalFailure = 70;

// Set by a program that hands on while finishing a termination request
// (the signal's number), so the next one finishes it and ends.
constexpr const char* endingVariable = "QUILLDECK_ENDING";

std::optional<int> takeEndingFromEnvironment()
{
    const char* text = std::getenv(endingVariable);
    std::optional<int> signal;
    if (text != nullptr) {
        for (int s = 1; s < NSIG; ++s)
            if (terminationSignals::isTermination(s) && std::to_string(s) == text)
                signal = s;
        unsetenv(endingVariable);
    }
    return signal;
}

struct Process {
    Platform& platform;
    TerminalBackend& backend;
    Files& files;
};

// Gives the terminal back as the user had it.
void restoreTerminal(Process& p, bool clearScreen)
{
    p.files.closeAll();
    p.backend.shutDown(clearScreen);
    terminalModes::restore(p.platform.state);
}

// Passes control to `program` with the record, the screen, the platform
// state and what the terminal shows; returns only when that fails.
int passOn(Process& p, const std::string& program, const SessionRecord& record)
{
    p.files.closeAll();
    std::fflush(stdout);
    // A termination signal arriving during the exec waits for the next
    // program's handlers.
    terminationSignals::block();
    // A termination signal caught after the last wait but before the block
    // ends the run here, unless the program finishes requests first (a left
    // lesson on its way to being recorded). After a resize or a stop the
    // terminal may not show what was last drawn: the next program draws
    // every cell.
    bool shownKept = true;
    while (std::optional<int> signal = terminationSignals::take()) {
        if (terminationSignals::isTermination(*signal)) {
            try {
                p.platform.backend.termination.arrive(*signal, p.backend.monotonicMicros());
            } catch (const TerminationRequest&) {
                restoreTerminal(p, false);
                return 128 + *signal;
            }
        } else if (*signal == SIGWINCH || *signal == SIGCONT) {
            shownKept = false;
        }
    }
    HandOffContents out { record, p.platform.console.buffer(), p.platform.state,
        shownKept ? p.backend.shownScreen() : ShownScreen {} };
    out.platform.windowRequest = p.backend.windowRequest();
    int error = EIO;
    if (sessionFd::offer(encodeHandOff(out))) {
        setenv(carriedKeys::variable, carriedKeys::encode(p.backend.pendingKeys()).c_str(), 1);
        if (std::optional<int> ending = p.platform.backend.termination.signal())
            setenv(endingVariable, std::to_string(*ending).c_str(), 1);
        // The next program arms the last resort again for itself.
        terminationSignals::disarmLastResort();
        error = execSibling(program);
    }
    terminationSignals::unblock();
    restoreTerminal(p, false);
    std::fprintf(stderr, "quilldeck: cannot start %s: %s\n", program.c_str(), std::strerror(error));
    return cannotStart;
}

// QUILLDECK_QUICK_START=1 asks for the start without the measurement.
bool quickStartFromEnvironment()
{
    const char* value = std::getenv("QUILLDECK_QUICK_START");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

int finish(Process& p, ExecutableNames names, const Transfer& transfer, const SessionRecord& record)
{
    // A request finished: the program ends whatever it would have done next.
    if (std::optional<int> signal = p.platform.backend.termination.signal();
        signal && transfer.kind != TransferKind::HandOff) {
        restoreTerminal(p, transfer.kind == TransferKind::EndTutor);
        return 128 + *signal;
    }
    switch (transfer.kind) {
    case TransferKind::HandOff:
        return passOn(p, std::string(names(transfer.program)), record);
    case TransferKind::Restart:
        // A new run holds no learner's lesson.
        lessonLock::release();
        // Only the record starts afresh; the screen, the set clock and the
        // user's terminal modes belong to the run.
        return passOn(p, std::string(names(ProgramKind::Coach)), SessionRecord {});
    case TransferKind::EndTutor:
        restoreTerminal(p, true);
        return 0;
    case TransferKind::EndProgram:
        restoreTerminal(p, false);
        std::printf("%s\n", cp437ToUtf8(transfer.message).c_str());
        return transfer.exitCode;
    }
    return 0;
}

// A program that cannot start or run says why on the terminal it leaves.
void sayFailure(const std::string& program, const char* reason) { std::fprintf(stderr, "quilldeck: %s: %s\n", program.c_str(), reason); }

} // namespace

int programMain(ProgramKind kind, ProgramEntry entry, int, char**, ExecutableNames names)
{
    const std::string name(names(kind));
    terminationSignals::install();
    // A missing, short, foreign or damaged blob leaves everything empty:
    // `state` 0, so the program's dispatcher restarts `coach`.
    auto carried = std::make_unique<HandOffContents>();
    bool continuing = decodeHandOff(sessionFd::take(), *carried);
    // Modes this terminal should not be given back are forged: the record
    // goes with them, and coach starts afresh.
    if (continuing && !terminalModes::carriedModesSane(carried->platform)) {
        carried->record = SessionRecord {};
        carried->platform.terminalModesSize = 0;
    }
    // The keys, the lesson lock and the request being finished are set by
    // the program that handed on. Inherited from a parent environment
    // instead, beside no hand-off of this run, they mean nothing: they are
    // dropped, so that they cannot end or steer a start.
    std::vector<RawKey> keys = carriedKeys::takeFromEnvironment();
    std::optional<int> ending = takeEndingFromEnvironment();
    if (continuing) {
        lessonLock::adoptFromEnvironment();
    } else {
        keys.clear();
        ending.reset();
        unsetenv(lessonLock::variable);
    }
    terminalModes::recordIfMissing(carried->platform);
    terminalModes::giveToLastResort(carried->platform);

    std::unique_ptr<Printer> printer = printerFromEnvironment();
    Files files(drivesFromEnvironment(), *printer);
    std::optional<TerminalBackend> backend;
    try {
        backend.emplace(std::move(keys), continuing ? &carried->screen : nullptr, carried->shown, carried->platform.windowRequest);
    } catch (const TerminalUnavailable& e) {
        sayFailure(name, e.reason.c_str());
        return 1;
    }
    if (ending)
        backend->inheritEnding(*ending);
    Platform platform(*backend, files, *printer);
    platform.state = carried->platform;
    platform.quickStart = quickStartFromEnvironment();
    platform.console.buffer() = carried->screen;
    Process process { platform, *backend, files };

    Transfer transfer;
    try {
        transfer = entry(carried->record, platform);
    } catch (const TerminationRequest& request) {
        restoreTerminal(process, false);
        return 128 + request.signal;
    } catch (const TerminalUnavailable& e) {
        restoreTerminal(process, false);
        sayFailure(name, e.reason.c_str());
        return 1;
    } catch (const std::exception& e) {
        restoreTerminal(process, false);
        sayFailure(name, e.what());
        return internalFailure;
    } catch (...) {
        restoreTerminal(process, false);
        sayFailure(name, "unexpected failure");
        return internalFailure;
    }
    return finish(process, names, transfer, carried->record);
}

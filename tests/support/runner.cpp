// Running the programs in-process, one after another, as hand-offs would.
#include "tests/support/runner.h"

#include "board/board_program.h"
#include "common/handoff/handoff_blob.h"
#include "common/handoff/program_names.h"
#include "common/record/record_bounds.h"
#include "coach/coach_program.h"
#include "desk/desk_program.h"
#include "drill/drill_program.h"

#include <gtest/gtest.h>

#include <map>
#include <unistd.h>

namespace {

ProgramEntry entryFor(const std::string& name)
{
    // A kind the table lacks makes programs.at throw, so a new program needs its row here.
    static const std::map<ProgramKind, ProgramEntry> programs {
        { ProgramKind::Coach, coach::run },
        { ProgramKind::Desk, desk::run },
        { ProgramKind::Board, board::run },
        { ProgramKind::Drill, drill::run },
    };
    std::optional<ProgramKind> kind = programNamed(name);
    // An unknown name gives a null entry, which run turns into an end with code 1.
    return kind ? programs.at(*kind) : nullptr;
}

} // namespace

Tutor::Tutor()
{
    char pattern[] = "/tmp/quilldeck-test-XXXXXX";
    // mkdtemp fills in the X's in place, which is why the pattern is a writable array.
    home = mkdtemp(pattern);
    dataDir = QUILLDECK_SOURCE_DIR "/data";
    // Comes last because it reads home and dataDir, and because files and platform are null until
    // it has run.
    remountDrives();
}

Tutor::~Tutor()
{
    // The overload with an error code reports a failure without throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
}

void Tutor::remountDrives()
{
    DriveConfig config;
    config.learnerDir = home.string();
    config.installedDataDir = dataDir.string();
    for (int i = 0; i < 4; ++i)
        config.driveDirs[i] = drive[i].string();
    // The platform is built on the Files object, so both are replaced; its state and screen are
    // copied out first and put back. On the constructor's call there is no platform yet and blank
    // values are used.
    PlatformState keep = platform ? platform->state : PlatformState {};
    ScreenBuffer screenKept = platform ? platform->console.buffer() : ScreenBuffer {};
    files = std::make_unique<Files>(config, printer);
    platform = std::make_unique<Platform>(backend, *files, printer);
    platform->state = keep;
    platform->console.buffer() = screenKept;
}

std::string Tutor::row(int r) const { return rowUtf8(screen(), r); }

void Tutor::run(std::string program, int maxStarts)
{
    for (int i = 0; i < maxStarts; ++i) {
        ProgramEntry entry = entryFor(program);
        if (!entry) {
            last = Transfer::endProgram("cannot start " + program, 1);
            return;
        }
        // Listed before the call, so a program that ends by an exception still counts as started,
        // while a name that cannot be started does not.
        started.push_back(program);
        try {
            last = entry(record, *platform);
        } catch (const ScenarioEnd&) {
            // last keeps the transfer of the program before, or its initial value.
            scenarioEnded = true;
            return;
        } catch (const TerminationRequest& request) {
            // Follows the shell's convention: signal 15 gives 128 + 15 = 143.
            last = Transfer::endProgram("ended by a signal", 128 + request.signal);
            return;
        }
        // Files are closed when a process ends.
        files->closeAll();
        switch (last.kind) {
        case TransferKind::HandOff:
            // Every record a program hands on passes the checks the next
            // program makes of it.
            if (auto field = fieldOutOfBounds(record))
                ADD_FAILURE() << started.back() << " handed " << programName(last.program) << " a record with " << *field << " out of bounds";
            // The record travels as a real hand-off carries it: what the
            // next program would refuse reaches it empty.
            {
                HandOffContents carried { record, platform->console.buffer(), platform->state };
                HandOffContents received;
                // The state is looked at once decoding has succeeded; a decoded record whose state
                // is 0 counts as refused too.
                if (!decodeHandOff(encodeHandOff(carried), received) || received.record.state == 0)
                    ++refusedHandOffs;
                record = received.record;
            }
            // Called after the record is replaced, so a test sees what was received and not what
            // was sent.
            if (onHandOff)
                onHandOff(started.back(), record);
            program = programName(last.program);
            break;
        case TransferKind::Restart:
            // Only the record is cleared; the platform, with its screen and state, carries on into
            // coach.
            record = SessionRecord {};
            program = programName(ProgramKind::Coach);
            break;
        case TransferKind::EndTutor:
        case TransferKind::EndProgram:
            return;
        }
    }
}

// The personal record file reader: loading any file into the session
// record, reading pages of its sittings, and recording a sitting into it.
#include "desk/desk.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::placeFile("qdcoadir.qdd", "1,3,\"12-20-2026\",\"09:00:00\"\r\n\"Ann\",\"qd1202An.qdc\",3,\"12-20-2026\",\"10:00:00\",\"Q\",1\r\n");
    std::ofstream(fuzzing::learnerDirectory() / "qd1202An.qdc", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    auto tutor = std::make_unique<fuzzing::Tutor>();
    auto d = std::make_unique<desk::Desk>(tutor->record, tutor->platform);
    try {
        d->loadRoster();
        d->takeRosterEntry(1);
        d->loadPersonalRecords();
        if (tutor->record.abortFlag == 1)
            return 0;
        tutor->record.abortFlag = 0;
        d->readSittingSlots(1, 10);
        d->readSittingSlots(tutor->record.sessionCount - 9, tutor->record.sessionCount);
        tutor->record.abortFlag = 0;
        d->recordSitting();
    } catch (const ScenarioEnd&) {
    }
    return 0;
}

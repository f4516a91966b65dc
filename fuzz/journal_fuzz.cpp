// The lesson journal reader: a journal either is refused, or is recorded
// into a learner's file (the sitting bytes are made from what it holds).
#include "common/learner_files/sitting_journal.h"
#include "desk/desk.h"
#include "fuzz/fuzz_support.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view blob = fuzzing::bytesOf(data, size);
    std::optional<SittingJournal> journal = decodeJournal(blob);
    if (!journal)
        return 0;
    if (encodeJournal(*journal) != blob)
        std::abort();
    // Recorded the way desk records an interrupted lesson.
    fuzzing::placeFile("qdcoadir.qdd", "1,3,\"12-20-2026\",\"09:00:00\"\r\n\"Ann\",\"qd1202An.qdc\",3,\"12-20-2026\",\"10:00:00\",\"Q\",1\r\n");
    std::string file = desk::newHeaderRecord("Ann", 2, "12-20-2026", std::string(4, '\0'), "Q");
    file.resize(3072, '\0');
    file[45] = static_cast<char>(journal->record.sessionCount & 0xFF);
    file[46] = static_cast<char>((journal->record.sessionCount >> 8) & 0xFF);
    std::ofstream(fuzzing::learnerDirectory() / "qd1202An.qdc", std::ios::binary).write(file.data(), static_cast<std::streamsize>(file.size()));
    std::ofstream(fuzzing::learnerDirectory() / "qd1202An.qdj", std::ios::binary).write(blob.data(), static_cast<std::streamsize>(blob.size()));
    auto tutor = std::make_unique<fuzzing::Tutor>();
    auto d = std::make_unique<desk::Desk>(tutor->record, tutor->platform);
    try {
        d->loadRoster();
        d->recoverInterruptedLessons();
    } catch (const ScenarioEnd&) {
    }
    return 0;
}

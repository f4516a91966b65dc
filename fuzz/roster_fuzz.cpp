// The roster reader: any QDCOADIR.QDD is read, rewritten and read again,
// and the rewrite keeps every line it could not read.
#include "desk/desk.h"
#include "fuzz/fuzz_support.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::placeFile("qdcoadir.qdd", fuzzing::bytesOf(data, size));
    auto tutor = std::make_unique<fuzzing::Tutor>();
    auto d = std::make_unique<desk::Desk>(tutor->record, tutor->platform);
    try {
        d->loadRoster();
        if (!d->roster().loaded())
            return 0;
        const int count = d->roster().count();
        const int kept = d->roster().keptLines();
        d->saveRoster();
        d->loadRoster();
        if (d->roster().count() != count || d->roster().keptLines() != kept)
            std::abort();
    } catch (const ScenarioEnd&) {
        // The roster was taken for missing and the question waited for a key.
    }
    return 0;
}

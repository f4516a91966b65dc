// The word list reader: any WORDLSTQ.TXT is loaded for a lesson.
#include "drill/drill.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::placeFile("WORDLSTQ.TXT", fuzzing::bytesOf(data, size));
    auto tutor = std::make_unique<fuzzing::Tutor>();
    auto d = std::make_unique<drill::Drill>(tutor->record, tutor->platform);
    try {
        d->loadWordList();
    } catch (const ScenarioEnd&) {
    }
    return 0;
}

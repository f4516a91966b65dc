// The instruction file reader: any QUILLDK.SCR is opened and paged
// through.
#include "common/platform/program_context.h"
#include "common/viewers/instruction_viewer.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::placeFile("QUILLDK.SCR", fuzzing::bytesOf(data, size));
    auto tutor = std::make_unique<fuzzing::Tutor>();
    ProgramContext c(tutor->record, tutor->platform);
    // Page on, jump to the end and back, then leave.
    for (int scan : { 81, 81, 79, 71, 73, 68 })
        tutor->backend.scan(scan);
    try {
        showInstructions(c, ViewerCaller::screen);
    } catch (const ScenarioEnd&) {
    }
    return 0;
}

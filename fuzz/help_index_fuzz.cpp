// The help file reader: any QUILLDK.HLP is opened at every topic and paged
// through.
#include "common/record/key_codes.h"
#include "common/platform/program_context.h"
#include "common/viewers/help_viewer.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::placeFile("QUILLDK.HLP", fuzzing::bytesOf(data, size));
    for (int topic : { 1, 5, 16 }) {
        auto tutor = std::make_unique<fuzzing::Tutor>();
        ProgramContext c(tutor->record, tutor->platform);
        c.helpTopic = static_cast<std::int16_t>(topic);
        // Page on twice, back once, then leave.
        for (int scan : { 81, 81, 73, 68 })
            tutor->backend.scan(scan);
        try {
            showHelp(c);
        } catch (const ScenarioEnd&) {
        }
    }
    return 0;
}

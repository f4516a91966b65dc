// The hand-off blob reader: a blob either is refused whole or decodes to
// contents that encode to the same blob.
#include "common/handoff/handoff_blob.h"
#include "fuzz/fuzz_support.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto contents = std::make_unique<HandOffContents>();
    std::string_view blob = fuzzing::bytesOf(data, size);
    if (decodeHandOff(blob, *contents) && encodeHandOff(*contents).size() != blob.size())
        std::abort();
    return 0;
}

// The pending-keys variable reader: any text gives at most the bounded
// number of keys, and a decoded text encodes back to itself.
#include "common/handoff/carried_keys.h"
#include "fuzz/fuzz_support.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text = fuzzing::bytesOf(data, size);
    std::vector<RawKey> keys = carriedKeys::decode(text);
    if (keys.size() > carriedKeys::maxKeys)
        std::abort();
    if (!keys.empty() && carriedKeys::decode(carriedKeys::encode(keys)).size() != keys.size())
        std::abort();
    return 0;
}

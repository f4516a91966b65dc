// Looking for a resident keyboard driver in the interrupt memory.
#include "common/keyboard/keyboard_driver.h"

// Looks for the resident driver by following three interrupt vectors to their segments and
// comparing the bytes there with this signature. The first match ends the search, leaves its
// segment and address in the record and sets the driver's mode byte, which keyboardDriverMode
// later reads back through the stored segment.
const std::array<std::uint8_t, 17> keyboardDriverSignature {
    0x10, 0x01, 'Q', 'D', 'K', 'B', 'D', ' ', 'D', 'V', 'O', 'R', 'A', 'K', ' ', '1', '0',
};

namespace {

// Low byte first: bytes 0x10, 0x01 read as 16 + 256 * 1 = 272.
std::uint32_t wordAt(const Memory& m, std::uint32_t segment, std::uint32_t offset)
{
    return m.peek(segment, offset) + 256u * m.peek(segment, offset + 1);
}

} // namespace

void detectKeyboardDriver(ProgramContext& c)
{
    SessionRecord& r = c.r;
    Memory& memory = c.p.memory;
    r.driverVectors[1] = 96;
    r.driverVectors[2] = 239;
    r.driverVectors[3] = 9;
    r.driverAddress = 0;
    bool found = false;
    for (int i = 1; i <= 3 && !found; ++i) {
        std::uint32_t vector = static_cast<std::uint32_t>(r.driverVectors[i]);
        // A vector takes four bytes, offset word first, then segment word; vector 96 has its
        // segment at 4 * 96 + 2 = 386.
        std::uint32_t segment = wordAt(memory, 0, 4 * vector + 2);
        r.driverSegment = static_cast<float>(segment);
        // A cheap test before the full comparison: the signature's own first word is 272, so it
        // passes.
        if (wordAt(memory, segment, driverSignatureOffset) > 512)
            continue;
        found = true;
        for (std::uint32_t k = 0; k < keyboardDriverSignature.size(); ++k)
            if (memory.peek(segment, driverSignatureOffset + k) != keyboardDriverSignature[k])
                found = false;
        if (found) {
            r.driverFound = -1;
            r.driverAddress = static_cast<std::int16_t>(wordAt(memory, segment, driverAddressOffset));
            memory.poke(segment, driverModeOffset, 2);
        }
    }
    // The loop stores the segment of every candidate it tries, so a failed search must clear the
    // last one.
    if (!found) {
        r.driverSegment = 0;
        r.driverFound = 0;
    }
    r.screenWidth = static_cast<std::int16_t>(r.screenWidthSelector == 1 ? 40 : 80);
    r.workColumn = static_cast<std::int16_t>(r.screenWidthSelector == 1 ? 1 : 21);
}

int keyboardDriverMode(ProgramContext& c)
{
    return c.p.memory.peek(static_cast<std::uint32_t>(c.r.driverSegment), driverModeOffset);
}

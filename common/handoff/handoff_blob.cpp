// Encoding and checking of the hand-off blob.
#include "common/handoff/handoff_blob.h"

#include "common/text/checksum.h"
#include "common/record/record_bounds.h"
#include "common/terminal/window_size.h"

#include <cstring>

namespace {

constexpr std::uint32_t magic = 0x4B445551; // "QUDK"
constexpr std::uint16_t formatVersion = 2;

struct Header {
    std::uint32_t magic;
    std::uint16_t version;
    std::uint16_t reserved;
    std::uint32_t size;     // bytes after the header
    std::uint32_t checksum; // FNV-1a of those bytes
};

// The screen travels as plain bytes: character, foreground, background,
// blink per cell, then cursor row, column, visibility and colour.
constexpr std::size_t screenBytes = screenRows * screenColumns * 4 + 7;

void putScreen(std::string& out, const ScreenBuffer& s)
{
    for (const Cell& cell : s.cells) {
        out += static_cast<char>(cell.ch);
        out += static_cast<char>(cell.attribute.foreground);
        out += static_cast<char>(cell.attribute.background);
        out += static_cast<char>(cell.attribute.blink ? 1 : 0);
    }
    out += static_cast<char>(s.cursorRow);
    out += static_cast<char>(s.cursorColumn);
    out += static_cast<char>(s.cursorVisible ? 1 : 0);
    out += static_cast<char>(s.colour.foreground);
    out += static_cast<char>(s.colour.background);
    out += static_cast<char>(s.colour.blink ? 1 : 0);
    out += '\0';
}

bool validAttribute(unsigned fg, unsigned bg, unsigned blink) { return fg <= 15 && bg <= 7 && blink <= 1; }

bool getScreen(const unsigned char* p, ScreenBuffer& s)
{
    for (Cell& cell : s.cells) {
        if (!validAttribute(p[1], p[2], p[3]))
            return false;
        cell.ch = p[0];
        cell.attribute = { p[1], p[2], p[3] == 1 };
        p += 4;
    }
    if (p[0] < 1 || p[0] > screenRows || p[1] < 1 || p[1] > screenColumns || p[2] > 1 || !validAttribute(p[3], p[4], p[5]))
        return false;
    s.cursorRow = p[0];
    s.cursorColumn = p[1];
    s.cursorVisible = p[2] == 1;
    s.colour = { p[3], p[4], p[5] == 1 };
    return true;
}

} // namespace

std::string encodeHandOff(const HandOffContents& c)
{
    std::string payload;
    payload.append(reinterpret_cast<const char*>(&c.record), sizeof c.record);
    putScreen(payload, c.screen);
    payload.append(reinterpret_cast<const char*>(&c.platform), sizeof c.platform);

    Header h { magic, formatVersion, 0, static_cast<std::uint32_t>(payload.size()), fnv1a(payload) };
    std::string blob(reinterpret_cast<const char*>(&h), sizeof h);
    return blob + payload;
}

bool decodeHandOff(std::string_view blob, HandOffContents& out)
{
    constexpr std::size_t expected = sizeof(SessionRecord) + screenBytes + sizeof(PlatformState);
    if (blob.size() != sizeof(Header) + expected)
        return false;
    Header h;
    std::memcpy(&h, blob.data(), sizeof h);
    if (h.magic != magic || h.version != formatVersion || h.size != expected)
        return false;
    std::string_view payload = blob.substr(sizeof h);
    if (fnv1a(payload) != h.checksum)
        return false;

    HandOffContents c;
    // The record holds only integers, reals and byte strings whose length
    // byte can never exceed their capacity, so any bytes form a record; a
    // record with a field out of its bounds is not the tutor's and is taken
    // as empty, which restarts `coach` (the screen and the platform state,
    // checked on their own, are kept).
    std::memcpy(&c.record, payload.data(), sizeof c.record);
    if (fieldOutOfBounds(c.record))
        c.record = SessionRecord {};
    if (!getScreen(reinterpret_cast<const unsigned char*>(payload.data()) + sizeof c.record, c.screen))
        return false;
    std::memcpy(&c.platform, payload.data() + sizeof c.record + screenBytes, sizeof c.platform);
    if (c.platform.terminalModesSize > c.platform.terminalModes.size())
        return false;
    // A set date or time moves the clock by at most a few centuries.
    constexpr std::int64_t maxClockOffsetMicros = 200LL * 366 * 86400 * 1000000;
    if (c.platform.clockOffsetMicros > maxClockOffsetMicros || c.platform.clockOffsetMicros < -maxClockOffsetMicros)
        return false;
    // The size given back at the end must be one the window had.
    if (!windowSize::consistent(c.platform.windowRequest))
        return false;
    out = c;
    return true;
}

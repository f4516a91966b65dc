// Encoding and checking of the hand-off blob.
#include "common/handoff/handoff_blob.h"

#include "common/text/checksum.h"
#include "common/record/record_bounds.h"
#include "common/terminal/window_size.h"

#include <cstring>

namespace {

constexpr std::uint32_t magic = 0x4B445551; // "QUDK"
constexpr std::uint16_t formatVersion = 3;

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

constexpr std::size_t shownBytes = screenBytes + 2 * sizeof(std::uint16_t);
constexpr std::size_t payloadBytes = sizeof(SessionRecord) + screenBytes + sizeof(PlatformState) + shownBytes;

bool validAttribute(unsigned fg, unsigned bg, unsigned blink) { return fg <= 15 && bg <= 7 && blink <= 1; }

bool screenValid(const unsigned char* p)
{
    for (std::size_t i = 0; i < screenRows * screenColumns; ++i, p += 4)
        if (!validAttribute(p[1], p[2], p[3]))
            return false;
    return p[0] >= 1 && p[0] <= screenRows && p[1] >= 1 && p[1] <= screenColumns && p[2] <= 1 && validAttribute(p[3], p[4], p[5]);
}

// A screen that screenValid found valid.
void readScreen(const unsigned char* p, ScreenBuffer& s)
{
    for (Cell& cell : s.cells) {
        cell.ch = p[0];
        cell.attribute = { p[1], p[2], p[3] == 1 };
        p += 4;
    }
    s.cursorRow = p[0];
    s.cursorColumn = p[1];
    s.cursorVisible = p[2] == 1;
    s.colour = { p[3], p[4], p[5] == 1 };
}

} // namespace

std::string encodeHandOff(const HandOffContents& c)
{
    // One string of the blob's size, the header filled in last.
    std::string blob(sizeof(Header), '\0');
    blob.reserve(sizeof(Header) + payloadBytes);
    std::string& payload = blob;
    payload.append(reinterpret_cast<const char*>(&c.record), sizeof c.record);
    putScreen(payload, c.screen);
    payload.append(reinterpret_cast<const char*>(&c.platform), sizeof c.platform);
    putScreen(payload, c.shown.screen);
    payload.append(reinterpret_cast<const char*>(&c.shown.rows), sizeof c.shown.rows);
    payload.append(reinterpret_cast<const char*>(&c.shown.cols), sizeof c.shown.cols);

    std::string_view body = std::string_view(blob).substr(sizeof(Header));
    Header h { magic, formatVersion, 0, static_cast<std::uint32_t>(body.size()), fnv1a(body) };
    std::memcpy(blob.data(), &h, sizeof h);
    return blob;
}

bool decodeHandOff(std::string_view blob, HandOffContents& out)
{
    constexpr std::size_t expected = payloadBytes;
    if (blob.size() != sizeof(Header) + expected)
        return false;
    Header h;
    std::memcpy(&h, blob.data(), sizeof h);
    if (h.magic != magic || h.version != formatVersion || h.size != expected)
        return false;
    std::string_view payload = blob.substr(sizeof h);
    if (fnv1a(payload) != h.checksum)
        return false;

    // Everything is checked before `out` is written, so nothing of a bad
    // blob is taken and no second copy of the contents is needed.
    const auto* bytes = reinterpret_cast<const unsigned char*>(payload.data());
    const unsigned char* screen = bytes + sizeof(SessionRecord);
    const unsigned char* platform = screen + screenBytes;
    const unsigned char* shown = platform + sizeof(PlatformState);
    if (!screenValid(screen) || !screenValid(shown))
        return false;
    PlatformState state;
    std::memcpy(&state, platform, sizeof state);
    if (state.terminalModesSize > state.terminalModes.size())
        return false;
    // A set date or time moves the clock by at most a few centuries.
    constexpr std::int64_t maxClockOffsetMicros = 200LL * 366 * 86400 * 1000000;
    if (state.clockOffsetMicros > maxClockOffsetMicros || state.clockOffsetMicros < -maxClockOffsetMicros)
        return false;
    // The size given back at the end must be one the window had.
    if (!windowSize::consistent(state.windowRequest))
        return false;

    // The record holds only integers, reals and byte strings whose length
    // byte can never exceed their capacity, so any bytes form a record; a
    // record with a field out of its bounds is not the tutor's and is taken
    // as empty, which restarts `coach` (the screen and the platform state,
    // checked on their own, are kept).
    std::memcpy(&out.record, bytes, sizeof out.record);
    if (fieldOutOfBounds(out.record))
        out.record = SessionRecord {};
    readScreen(screen, out.screen);
    out.platform = state;
    // What the terminal shows is a screen like any other; its size is only
    // ever compared with the terminal's own.
    readScreen(shown, out.shown.screen);
    std::memcpy(&out.shown.rows, shown + screenBytes, sizeof out.shown.rows);
    std::memcpy(&out.shown.cols, shown + screenBytes + sizeof out.shown.rows, sizeof out.shown.cols);
    return true;
}

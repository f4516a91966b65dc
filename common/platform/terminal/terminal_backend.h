// The backend for users: the screen grid mirrored on a text terminal with
// ncursesw, keys read from it, and the machine's clocks. Waiting sleeps in
// poll() until a key, a signal or the deadline; keys are drained into a
// queue as they arrive, so none is lost however fast the typing.
#pragma once

#include "common/platform/backend.h"

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

// SIGINT, SIGTERM or SIGHUP arrived: the program ends with the terminal
// restored. Thrown from the backend's waits; caught at the top.
struct TerminationRequest {
    int signal;
};

// The terminal could not be set up (no terminal, unknown TERM). Thrown by
// the constructor, or after a hand-off by the first update or key read.
struct TerminalUnavailable {
    std::string reason;
};

class TerminalBackend final : public Backend {
public:
    // Sets up the terminal; `carriedKeys` are keys typed before a hand-off
    // that the previous program did not read. `carriedScreen`: after a
    // hand-off, the screen the terminal shows; it is redrawn by overwriting
    // every cell in place, never by clearing first.
    explicit TerminalBackend(std::vector<RawKey> carriedKeys = {}, const ScreenBuffer* carriedScreen = nullptr);
    ~TerminalBackend() override;
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    std::int64_t monotonicMicros() override;
    std::int64_t localWallMicros() override;
    std::optional<RawKey> takeKey() override;
    bool waitKeyUntil(std::int64_t deadlineMicros) override;
    void sleepUntil(std::int64_t deadlineMicros) override;
    void present(const ScreenBuffer& screen) override;

    // Keys queued and not yet taken (carried across a hand-off).
    std::vector<RawKey> pendingKeys() const { return { queue_.begin(), queue_.end() }; }
    // Gives the terminal back (optionally blank); later calls do nothing.
    void shutDown(bool clearScreen);

private:
    static constexpr std::size_t maxQueued = 4096;

    // Waits in poll() for a key or a signal until the deadline; handles
    // what arrives. True when stdin had input.
    bool pollOnce(std::int64_t deadlineMicros);
    void start();
    void drainKeys();
    void handleSignals();
    void onResize();
    bool largeEnough() const;
    void drawCell(int row, int column, const Cell& cell);
    void showSizeNotice();
    void initColours();
    void assumeUnknownScreen();
    int colourPair(const Attribute& attribute) const;

    std::deque<RawKey> queue_;
    bool screenCarried_ = false;
    bool started_ = false;
    bool active_ = false; // started and not shut down
    bool colours_ = false;
    int foregrounds_ = 8; // 16 when bright colours have numbers of their own
    int pairBase_ = 1;
    // What the terminal shows now; invalid after a resize or the notice.
    ScreenBuffer shown_ {};
    bool shownValid_ = false;
    int shownCursorState_ = -1; // -1 unknown, 0 hidden, 1 visible
    // The grid last asked for, drawn again after a resize.
    ScreenBuffer wanted_ {};
    bool haveWanted_ = false;
    bool noticeShown_ = false;
    bool utf8_ = true;
    std::array<wchar_t, 256> glyphs_ {}; // code page 437 to what is drawn
};

// The backend for users: the screen grid mirrored on a text terminal with
// ncursesw, keys read from it, and the machine's clocks. Waiting sleeps in
// poll() until a key, a signal or the deadline; keys are drained into a
// queue as they arrive, so none is lost however fast the typing (while the
// queue is full the keys wait in the terminal's own buffer). A terminal
// larger than the screen shows it centred; one too small is asked once in
// a run to grow (and given its size back at the end), and shows a notice
// while it stays too small; the time the notice stands counts as paused,
// as does a suspension.
#pragma once

#include "common/platform/backend.h"
#include "common/platform/platform.h"
#include "common/screen/shown_screen.h"

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

// The terminal could not be set up (no terminal, unknown TERM). Thrown by
// the constructor, or after a hand-off by the first update or key read.
struct TerminalUnavailable {
    std::string reason;
};

class TerminalBackend final : public Backend {
public:
    // Sets up the terminal; `carriedKeys` are keys typed before a hand-off
    // that the previous program did not read. `carriedScreen`: after a
    // hand-off, the screen to show; `shown`, what the terminal shows. When
    // that can be trusted (the same size, nothing else written since) only
    // the cells that differ are sent; otherwise every cell is overwritten
    // in place, never by clearing first. `windowRequest`: the window-size
    // request an earlier program of the run made.
    explicit TerminalBackend(std::vector<RawKey> carriedKeys = {}, const ScreenBuffer* carriedScreen = nullptr,
        const ShownScreen& shown = {}, WindowSizeRequest windowRequest = {});
    ~TerminalBackend() override;
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    std::int64_t monotonicMicros() override;
    std::int64_t localWallMicros() override;
    std::optional<RawKey> takeKey() override;
    bool waitKeyUntil(std::int64_t deadlineMicros) override;
    void sleepUntil(std::int64_t deadlineMicros) override;
    void present(const ScreenBuffer& screen) override;
    void checkSignals() override;
    std::int64_t pausedMicros() override;

    // The previous program handed on while finishing a termination request.
    void inheritEnding(int signal);

    // The window-size request of the run, made or not (carried across a
    // hand-off).
    const WindowSizeRequest& windowRequest() const { return windowRequest_; }
    // Keys queued and not yet taken (carried across a hand-off).
    std::vector<RawKey> pendingKeys() const { return { queue_.begin(), queue_.end() }; }
    // What the terminal shows now, for the next program.
    ShownScreen shownScreen() const;
    // Gives the terminal back (optionally blank); later calls do nothing.
    void shutDown(bool clearScreen);

private:
    static constexpr std::size_t maxQueued = 65536;

    // Waits in poll() for a key or a signal until the deadline; handles
    // what arrives. True when stdin had input.
    bool pollOnce(std::int64_t deadlineMicros);
    void start();
    // Reads what the terminal holds into the queue; true when anything was
    // read.
    bool drainKeys();
    void handleSignals();
    void terminationArrived(int signal);
    void onResize();
    void redrawAll();
    void suspend();
    void pauseBegins();
    void pauseEnds();
    bool largeEnough() const;
    void drawCell(int row, int column, const Cell& cell, bool firstCell);
    // The library's two screens: the one being drawn, and what it takes
    // the terminal to show.
    enum class Layer { drawn, shown };
    void writeCell(Layer layer, int row, int column, const Cell& cell, short pair);
    void assumeShownScreen();
    void showSizeNotice();
    void askToGrow();
    void awaitGrowth();
    void giveWindowBack();
    void sendNow(const std::string& bytes);
    void initColours();
    void assumeUnknownScreen();
    int colourPair(const Attribute& attribute) const;

    std::deque<RawKey> queue_;
    bool screenCarried_ = false;
    bool started_ = false;
    bool active_ = false; // started and not shut down
    bool colours_ = false;
    // The library has just taken the terminal over and takes it to be in
    // the normal colour, which it need not be.
    bool coloursUnsure_ = false;
    int foregrounds_ = 8; // 16 when bright colours have numbers of their own
    int pairBase_ = 1;
    short explicitNormalPair_ = 0;
    // Why the terminal cannot show the screen, found before it is taken.
    std::optional<std::string> unusable_;
    // What the terminal showed when the program started, until the library
    // takes it over.
    ShownScreen carriedShown_ {};
    // What the terminal shows now; invalid after a resize or the notice.
    ScreenBuffer shown_ {};
    bool shownValid_ = false;
    int shownCursorState_ = -1; // -1 unknown, 0 hidden, 1 visible
    // The grid last asked for, drawn again after a resize.
    ScreenBuffer wanted_ {};
    bool haveWanted_ = false;
    bool noticeShown_ = false;
    // Where the grid's first cell is on a larger terminal.
    int originRow_ = 0;
    int originColumn_ = 0;
    // The terminal hung up: nothing is drawn any more.
    bool gone_ = false;
    // Keys were left unread because the queue was full.
    bool readingStopped_ = false;
    std::int64_t pausedTotal_ = 0;
    std::optional<std::int64_t> pausedSince_;
    bool utf8_ = true;
    std::array<wchar_t, 256> glyphs_ {}; // code page 437 to what is drawn
    WindowSizeRequest windowRequest_ {};
    // What leaves full-screen mode, for the last resort (the former window
    // size is added once it is to be given back).
    std::string resetSequence_;
};

// The terminal backend: grid mirroring with ncursesw, key queue, clocks.
#include "common/terminal/terminal_backend.h"

#include "common/os/termination_signals.h"
#include "common/terminal/size_notice.h"
#include "common/terminal/terminal_capabilities.h"
#include "common/terminal/terminal_keys.h"
#include "common/terminal/window_size.h"
#include "common/text/cp437.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

namespace {

// How long a window asked to grow is given to do so before the notice
// shows; a terminal that grows answers within a few milliseconds.
constexpr std::int64_t growthWaitMicros = 300000;

// Ctrl+C and Ctrl+Z as the terminal sends them in raw mode.
constexpr std::uint32_t ctrlZ = 26;

// PC colour numbers (blue is 1, red is 4) to the terminal's (red is 1,
// blue is 4).
constexpr std::array<short, 8> terminalColour { COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
    COLOR_RED, COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE };

std::int64_t clockMicros(clockid_t clock)
{
    timespec ts {};
    clock_gettime(clock, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

bool utf8Locale()
{
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// The line-drawing character that stands in for a code page 437 line or
// block when the terminal cannot show Unicode; null for the others.
const cchar_t* lineDrawingGlyph(std::uint8_t code)
{
    switch (code) {
    case 179: return WACS_VLINE;
    case 196: return WACS_HLINE;
    case 218: return WACS_ULCORNER;
    case 191: return WACS_URCORNER;
    case 192: return WACS_LLCORNER;
    case 217: return WACS_LRCORNER;
    case 195: return WACS_LTEE;
    case 180: return WACS_RTEE;
    case 194: return WACS_TTEE;
    case 193: return WACS_BTEE;
    case 197: return WACS_PLUS;
    case 186: return WACS_D_VLINE;
    case 205: return WACS_D_HLINE;
    case 201: return WACS_D_ULCORNER;
    case 187: return WACS_D_URCORNER;
    case 200: return WACS_D_LLCORNER;
    case 188: return WACS_D_LRCORNER;
    case 219:
    case 220:
    case 223: return WACS_BLOCK;
    case 176: return WACS_BOARD;
    case 177:
    case 178: return WACS_CKBOARD;
    case 24: return WACS_UARROW;
    case 25: return WACS_DARROW;
    case 26: return WACS_RARROW;
    case 27: return WACS_LARROW;
    case 248: return WACS_DEGREE;
    case 241: return WACS_PLMINUS;
    case 249:
    case 250:
    case 254: return WACS_BULLET;
    default: return nullptr;
    }
}

} // namespace

TerminalBackend::TerminalBackend(
    std::vector<RawKey> carried, const ScreenBuffer* carriedScreen, const ShownScreen& shown, WindowSizeRequest windowRequest)
    : queue_(carried.begin(), carried.end())
    , screenCarried_(carriedScreen != nullptr)
    , carriedShown_(carriedScreen != nullptr ? shown : ShownScreen {})
    , windowRequest_(windowRequest)
{
    terminationSignals::install();
    TerminalDescription terminal = describeTerminal();
    resetSequence_ = terminal.resetSequence;
    if (windowRequest_.made())
        resetSequence_ += windowSize::sequence(windowRequest_.formerRows, windowRequest_.formerColumns);
    terminationSignals::setResetSequence(resetSequence_);
    unusable_ = terminal.unusable;
    // Only the character set is the user's: it says whether the terminal
    // takes UTF-8 and how wide each glyph is. The other categories stay
    // "C" (numbers keep their decimal point) and are never loaded.
    std::setlocale(LC_CTYPE, "");
    utf8_ = utf8Locale();
    for (int code = 0; code < 256; ++code) {
        char32_t u = cp437ToUnicode(static_cast<std::uint8_t>(code));
        wchar_t w = static_cast<wchar_t>(u);
        if (u > 126 && (!utf8_ || wcwidth(w) != 1))
            w = L'?';
        glyphs_[code] = w;
    }
    // After a hand-off the terminal is still set up by the previous program
    // and shows its screen. The library starts when first needed, and then
    // shows the carried screen at once, so what it sends on starting and the
    // cells that change arrive together.
    if (carriedScreen != nullptr) {
        wanted_ = *carriedScreen;
        haveWanted_ = true;
    } else {
        start();
    }
}

void TerminalBackend::start()
{
    if (started_)
        return;
    started_ = true;
    if (unusable_)
        throw TerminalUnavailable { *unusable_ };
    if (newterm(nullptr, stdout, stdin) == nullptr)
        throw TerminalUnavailable { "cannot use the terminal" };
    active_ = true;
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    scrollok(stdscr, FALSE);
    leaveok(stdscr, FALSE);
    // Never postpone a screen update because keys are waiting: an echo must
    // show at once.
    typeahead(-1);
    set_escdelay(25);
    terminalKeys::defineExtraSequences();
    initColours();
    coloursUnsure_ = true;
    // A carried screen the terminal still shows at the same size is taken
    // as shown, so only the cells that differ are sent. Otherwise every
    // cell is written where it stands, with no clear before: a carried
    // screen shows no blank frame, and blanks are white on black like
    // every other cell.
    if (carriedShown_.showsAt(LINES, COLS) && largeEnough())
        assumeShownScreen();
    else
        assumeUnknownScreen();
    if (screenCarried_)
        present(wanted_);
}

void TerminalBackend::assumeShownScreen()
{
    // The library's idea of the terminal, and the screen it draws on, both
    // hold the carried screen where the previous program showed it; cells
    // outside it are blank, as that program left them.
    originRow_ = (LINES - screenRows) / 2;
    originColumn_ = (COLS - screenColumns) / 2;
    // Both start as blanks in the normal colour, so only the other cells
    // are written.
    const ScreenBuffer& screen = carriedShown_.screen;
    const Cell blank {};
    for (int row = 1; row <= screenRows; ++row)
        for (int column = 1; column <= screenColumns; ++column) {
            const Cell& cell = screen.at(row, column);
            if (cell == blank)
                continue;
            short pair = static_cast<short>(colourPair(cell.attribute));
            writeCell(Layer::shown, row, column, cell, pair);
            writeCell(Layer::drawn, row, column, cell, pair);
        }
    clearok(curscr, FALSE);
    clearok(newscr, FALSE);
    clearok(stdscr, FALSE);
    shown_ = screen;
    shownValid_ = true;
    shownCursorState_ = screen.cursorVisible ? 1 : 0;
}

// A blank cell with the given attributes and colour pair.
static cchar_t blankCell(attr_t attributes, short pair)
{
    cchar_t blank {};
    wchar_t text[2] = { L' ', L'\0' };
    setcchar(&blank, text, attributes, pair, nullptr);
    return blank;
}

void TerminalBackend::assumeUnknownScreen()
{
    // The library would clear the terminal before its first update. Instead
    // it is told the terminal holds cells that match none of ours, so that
    // update rewrites every cell where it stands and a hand-off shows no
    // blank frame.
    const cchar_t unlike = blankCell(A_UNDERLINE | A_DIM, 0);
    for (int row = 0; row < LINES; ++row)
        for (int column = 0; column < COLS; ++column)
            mvwadd_wch(curscr, row, column, &unlike);
    clearok(curscr, FALSE);
    clearok(newscr, FALSE);
    clearok(stdscr, FALSE);
}

TerminalBackend::~TerminalBackend() { shutDown(false); }

void TerminalBackend::initColours()
{
    if (!has_colors() || start_color() == ERR)
        return;
    foregrounds_ = COLORS >= 16 && COLOR_PAIRS > 16 * 8 ? 16 : 8;
    if (COLOR_PAIRS > foregrounds_ * 8) {
        // A pair of its own for every combination but white on black, which
        // is pair 0: without default colours declared the library sends it
        // as white on black too, so the normal colour does not depend on
        // the terminal's defaults, and text in it needs no colour change
        // after the library's reset to pair 0 at the end of every update.
        pairBase_ = 1;
    } else if (COLOR_PAIRS == foregrounds_ * 8) {
        // One pair short: white on black becomes pair 0, the terminal's
        // defaults, declared white on black.
        pairBase_ = 0;
        assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    } else {
        return;
    }
    colours_ = true;
    // The library takes a terminal it has just taken over (or got back) to
    // be in pair 0 already and sends no colour for it, though the terminal
    // is in its own default colours then. So the first cell of a full
    // redraw uses a pair that is white on black by name: the terminal is
    // switched to white on black there, and cells in pair 0 after it send
    // no colour at all.
    if (pairBase_ == 1) {
        explicitNormalPair_ = static_cast<short>(7 + 1);
        init_pair(explicitNormalPair_, COLOR_WHITE, COLOR_BLACK);
    }
    for (int bg = 0; bg < 8; ++bg)
        for (int fg = 0; fg < foregrounds_; ++fg) {
            int pair = colourPair({ static_cast<std::uint8_t>(fg), static_cast<std::uint8_t>(bg), false });
            if (pair == 0)
                continue;
            short f = static_cast<short>(terminalColour[fg & 7] + (fg >= 8 ? 8 : 0));
            init_pair(static_cast<short>(pair), f, terminalColour[bg]);
        }
    // Cleared cells, inside the grid and beyond it, in the normal colour.
    const cchar_t blank = blankCell(A_NORMAL, static_cast<short>(colourPair({})));
    wbkgrndset(stdscr, &blank);
}

int TerminalBackend::colourPair(const Attribute& a) const
{
    if (!colours_)
        return 0;
    int fg = foregrounds_ == 16 ? a.foreground & 15 : a.foreground & 7;
    int index = (a.background & 7) * foregrounds_ + fg;
    if (pairBase_ == 1)
        return index == 7 ? 0 : index + 1;
    // White on black (index 7) and black on black (index 0) trade places.
    return index == 7 ? 0 : index == 0 ? 7 : index;
}

void TerminalBackend::drawCell(int row, int column, const Cell& cell, bool firstCell)
{
    short pair = static_cast<short>(colourPair(cell.attribute));
    if (firstCell && pair == 0 && explicitNormalPair_ != 0)
        pair = explicitNormalPair_;
    writeCell(Layer::drawn, row, column, cell, pair);
}

void TerminalBackend::writeCell(Layer layer, int row, int column, const Cell& cell, short pair)
{
    attr_t attributes = A_NORMAL;
    const Attribute& a = cell.attribute;
    if (a.blink)
        attributes |= A_BLINK;
    if (a.foreground >= 8 && foregrounds_ != 16)
        attributes |= A_BOLD;
    if (!colours_ && a.background != 0)
        attributes |= A_REVERSE;
    wchar_t text[CCHARW_MAX + 1] = { glyphs_[cell.ch], L'\0' };
    if (!utf8_) {
        // Without UTF-8 the lines and blocks come from the terminal's
        // line-drawing set.
        if (const cchar_t* line = lineDrawingGlyph(cell.ch)) {
            attr_t lineAttributes = 0;
            short ignoredPair = 0;
            getcchar(line, text, &lineAttributes, &ignoredPair, nullptr);
            attributes |= lineAttributes & A_ALTCHARSET;
        }
    }
    cchar_t c {};
    setcchar(&c, text, attributes, pair, nullptr);
    // The bottom right cell reports an error (the cursor cannot move on)
    // but is written.
    mvwadd_wch(layer == Layer::shown ? curscr : stdscr, originRow_ + row - 1, originColumn_ + column - 1, &c);
}

bool TerminalBackend::largeEnough() const { return LINES >= screenRows && COLS >= screenColumns; }

void TerminalBackend::showSizeNotice()
{
    attrset(A_NORMAL);
    erase();
    // Each paragraph of the notice on rows of its own, broken at blanks to
    // fit any width.
    int width = COLS > 1 ? COLS : 1;
    int row = 0;
    for (const std::string& text : sizeNotice(LINES, COLS, termination.policy() == SignalPolicy::interruptLesson)) {
        std::size_t pos = 0;
        while (pos < text.size() && row < LINES) {
            std::size_t length = std::min<std::size_t>(text.size() - pos, width);
            if (pos + length < text.size()) {
                std::size_t blank = text.rfind(' ', pos + length);
                if (blank != std::string::npos && blank > pos)
                    length = blank - pos;
            }
            mvaddnstr(row++, 0, text.c_str() + pos, static_cast<int>(length));
            pos += length;
            while (pos < text.size() && text[pos] == ' ')
                ++pos;
        }
    }
    curs_set(0);
    shownCursorState_ = 0;
    refresh();
    noticeShown_ = true;
    shownValid_ = false;
    pauseBegins();
}

// The first time in a run that the window is too small it is asked to
// grow, and given a moment to do so, so that a terminal which grows never
// shows the notice.
void TerminalBackend::askToGrow()
{
    if (windowRequest_.made() || gone_)
        return;
    windowRequest_ = windowSize::requestFor(LINES, COLS);
    sendNow(windowSize::sequence(windowRequest_.askedRows, windowRequest_.askedColumns));
    resetSequence_ += windowSize::sequence(windowRequest_.formerRows, windowRequest_.formerColumns);
    terminationSignals::setResetSequence(resetSequence_);
    // The window is too small meanwhile: a lesson does not count the wait.
    pauseBegins();
    awaitGrowth();
}

// Sleeps until the window is large enough, a signal comes or the wait is
// over. A signal is left for the usual handling (a resize makes a full
// redraw then), so one that is not the resize ends the wait.
void TerminalBackend::awaitGrowth()
{
    const std::int64_t deadline = monotonicMicros() + growthWaitMicros;
    bool signalled = false;
    for (;;) {
        winsize size {};
        if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row >= screenRows && size.ws_col >= screenColumns) {
            resize_term(size.ws_row, size.ws_col);
            assumeUnknownScreen();
            shownValid_ = false;
            return;
        }
        std::int64_t remaining = deadline - monotonicMicros();
        if (signalled || remaining <= 0)
            return;
        timespec timeout { static_cast<time_t>(remaining / 1000000), static_cast<long>(remaining % 1000000) * 1000 };
        pollfd signals { terminationSignals::pipeFd(), POLLIN, 0 };
        signalled = ppoll(&signals, 1, &timeout, nullptr) > 0;
    }
}

// At the end: a window that took the size asked for, and kept it, is
// given its former size back.
void TerminalBackend::giveWindowBack()
{
    winsize size {};
    if (!gone_ && ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && windowSize::givesBack(windowRequest_, size.ws_row, size.ws_col))
        sendNow(windowSize::sequence(windowRequest_.formerRows, windowRequest_.formerColumns));
}

// Bytes for the terminal itself, after what the library has sent.
void TerminalBackend::sendNow(const std::string& bytes)
{
    std::fflush(stdout);
    [[maybe_unused]] ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
}

void TerminalBackend::pauseBegins()
{
    if (!pausedSince_)
        pausedSince_ = monotonicMicros();
}

void TerminalBackend::pauseEnds()
{
    if (pausedSince_)
        pausedTotal_ += monotonicMicros() - *pausedSince_;
    pausedSince_.reset();
}

std::int64_t TerminalBackend::pausedMicros()
{
    return pausedTotal_ + (pausedSince_ ? monotonicMicros() - *pausedSince_ : 0);
}

void TerminalBackend::present(const ScreenBuffer& screen)
{
    wanted_ = screen;
    haveWanted_ = true;
    if (gone_)
        return;
    start();
    if (!active_)
        return;
    if (!largeEnough())
        askToGrow();
    if (!largeEnough()) {
        if (!noticeShown_)
            showSizeNotice();
        return;
    }
    noticeShown_ = false;
    pauseEnds();
    // A full redraw starts from blanks, so nothing beyond the grid stays.
    bool fullRedraw = !shownValid_;
    if (!shownValid_) {
        erase();
        originRow_ = (LINES - screenRows) / 2;
        originColumn_ = (COLS - screenColumns) / 2;
    }
    // The first cell the terminal is sent in a full redraw, or the first
    // after the library took the terminal over, switches it to white on
    // black by name (see explicitNormalPair_): the grid's first cell, or a
    // margin's when the screen is centred.
    bool firstCellPending = fullRedraw || coloursUnsure_;
    if (fullRedraw && (originRow_ != 0 || originColumn_ != 0)) {
        if (explicitNormalPair_ != 0) {
            const cchar_t blank = blankCell(A_NORMAL, explicitNormalPair_);
            mvadd_wch(0, 0, &blank);
        }
        firstCellPending = false;
    }
    bool cellsChanged = false;
    int lastRow = 1, lastColumn = 1;
    for (int row = 1; row <= screenRows; ++row)
        for (int column = 1; column <= screenColumns; ++column) {
            const Cell& cell = screen.at(row, column);
            if (shownValid_ && shown_.at(row, column) == cell)
                continue;
            drawCell(row, column, cell, firstCellPending);
            firstCellPending = false;
            cellsChanged = true;
            lastRow = row;
            lastColumn = column;
        }
    if (cellsChanged || fullRedraw)
        coloursUnsure_ = false;
    int cursorState = screen.cursorVisible ? 1 : 0;
    // Where a hidden cursor stands shows nowhere: it is not moved there.
    bool cursorMoved = cursorState == 1
        && (screen.cursorRow != shown_.cursorRow || screen.cursorColumn != shown_.cursorColumn);
    bool cursorChanged = !shownValid_ || cursorState != shownCursorState_ || cursorMoved;
    if (!cellsChanged && !cursorChanged)
        return;
    // Hide the cursor before drawing and show it after, so it never
    // flickers through the update.
    if (cursorState == 0 && shownCursorState_ != 0)
        curs_set(0);
    // A hidden cursor is left on the last cell sent: as a line is typed the
    // next change starts there, so the next update needs no move first.
    // The library sends what it holds whenever it moves the cursor, so an
    // echo then reaches the terminal in one write.
    bool parkHidden = cursorState == 0 && cellsChanged;
    leaveok(stdscr, cursorState == 0 && !parkHidden ? TRUE : FALSE);
    if (parkHidden)
        move(originRow_ + lastRow - 1, originColumn_ + lastColumn - 1);
    else
        move(originRow_ + screen.cursorRow - 1, originColumn_ + screen.cursorColumn - 1);
    refresh();
    if (cursorState == 1 && shownCursorState_ != 1)
        curs_set(1);
    shownCursorState_ = cursorState;
    shown_ = screen;
    shownValid_ = true;
}

void TerminalBackend::onResize()
{
    winsize size {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
        resize_term(size.ws_row, size.ws_col);
    redrawAll();
}

// Everything drawn again, wherever the terminal's cells stand now.
void TerminalBackend::redrawAll()
{
    // As on the first update: every cell rewritten where it stands, so the
    // blanks come out exactly as they did then.
    assumeUnknownScreen();
    shownValid_ = false;
    noticeShown_ = false;
    if (haveWanted_)
        present(wanted_);
    else if (!largeEnough())
        showSizeNotice();
}

void TerminalBackend::suspend()
{
    if (!active_ || gone_)
        return;
    // The stopped time is a pause, like that of a window too small; one
    // already running (the notice shown) goes on and is not counted twice.
    bool pausedBefore = pausedSince_.has_value();
    pauseBegins();
    endwin();
    terminationSignals::restoreUserModes();
    std::fflush(stdout);
    terminationSignals::stopProcessGroup();
    // Continued: the library takes the terminal over again at the redraw.
    if (!pausedBefore)
        pauseEnds();
    onResize();
}

// A hung-up terminal takes no drawing; one that is still there does.
static bool terminalHungUp()
{
    termios modes {};
    return tcgetattr(STDIN_FILENO, &modes) != 0 && errno != ENOTTY;
}

void TerminalBackend::terminationArrived(int signal)
{
    if (signal == SIGHUP && terminalHungUp())
        gone_ = true;
    termination.arrive(signal, monotonicMicros());
}

void TerminalBackend::inheritEnding(int signal)
{
    if (terminalHungUp())
        gone_ = true;
    termination.inherit(signal, monotonicMicros());
    terminationSignals::armLastResort(signal);
}

void TerminalBackend::handleSignals()
{
    std::optional<int> terminationSignal;
    bool resized = false;
    bool suspendAsked = false;
    bool continued = false;
    while (auto s = terminationSignals::take()) {
        switch (*s) {
        case SIGWINCH: resized = true; break;
        case SIGTSTP: suspendAsked = true; break;
        case SIGCONT: continued = true; break;
        default: terminationSignal = *s; break;
        }
    }
    if (terminationSignal)
        terminationArrived(*terminationSignal);
    if (!active_ || gone_)
        return;
    if (suspendAsked && !termination.ending())
        suspend();
    else if (resized || continued) {
        // Stopped from outside, the terminal may have been changed meanwhile.
        if (continued)
            reset_prog_mode();
        onResize();
    }
}

void TerminalBackend::checkSignals()
{
    termination.checkDeadline(monotonicMicros());
    handleSignals();
}

bool TerminalBackend::drainKeys()
{
    if (!active_ || gone_)
        return false;
    readingStopped_ = false;
    bool read = false;
    wint_t value = 0;
    for (;;) {
        // Keys beyond the queue's room wait where they are.
        if (queue_.size() >= maxQueued) {
            readingStopped_ = true;
            return read;
        }
        int kind = wget_wch(stdscr, &value);
        if (kind == ERR)
            return read;
        read = true;
        bool isKeyCode = kind == KEY_CODE_YES;
        if (!isKeyCode && value == ctrlZ) {
            suspend();
            continue;
        }
        if (!largeEnough()) {
            // Nothing can be done in a window too small: Ctrl+C ends the
            // tutor, and every other key is dropped, on every screen, since
            // the learner cannot see what it would act on.
            if (!isKeyCode && value == ctrlCKey.ch)
                terminationArrived(SIGINT);
            continue;
        }
        if (std::optional<RawKey> key = terminalKeys::decode(static_cast<std::uint32_t>(value), isKeyCode))
            queue_.push_back(*key);
    }
}

bool TerminalBackend::pollOnce(std::int64_t deadline)
{
    if (!gone_)
        start();
    termination.checkDeadline(monotonicMicros());
    if (readingStopped_ && queue_.size() < maxQueued)
        drainKeys();
    // With keys left unread only the signals are waited for; a program
    // finishing a request does not wait at all.
    bool readInput = !readingStopped_ && !termination.ending() && active_ && !gone_;
    if (termination.ending())
        deadline = monotonicMicros();
    std::int64_t remaining = std::max<std::int64_t>(0, deadline - monotonicMicros());
    timespec timeout { static_cast<time_t>(remaining / 1000000), static_cast<long>(remaining % 1000000) * 1000 };
    pollfd fds[2] = { { terminationSignals::pipeFd(), POLLIN, 0 }, { STDIN_FILENO, POLLIN, 0 } };
    int count = readInput ? 2 : 1;
    int ready = ppoll(fds, count, deadline == noDeadline ? nullptr : &timeout, nullptr);
    if (ready < 0)
        return false; // interrupted: the signal is in the pipe
    if (fds[0].revents & POLLIN)
        handleSignals();
    if (count < 2)
        return false;
    bool input = false;
    if (fds[1].revents & POLLIN) {
        // Readable with nothing to read: the terminal is gone. The read
        // tells as much; only when it brought nothing is the terminal asked
        // what is waiting (keys left for a full queue are).
        int available = 0;
        if (!drainKeys() && ioctl(STDIN_FILENO, FIONREAD, &available) == 0 && available == 0) {
            gone_ = true;
            terminationArrived(SIGHUP);
            return false;
        }
        input = true;
    } else if (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) {
        gone_ = true;
        terminationArrived(SIGHUP);
    }
    return input;
}

std::optional<RawKey> TerminalBackend::takeKey()
{
    termination.beforeKeyRead(monotonicMicros());
    if (queue_.empty())
        pollOnce(monotonicMicros());
    termination.beforeKeyRead(monotonicMicros());
    if (queue_.empty() || termination.ending())
        return std::nullopt;
    RawKey key = queue_.front();
    queue_.pop_front();
    return key;
}

bool TerminalBackend::waitKeyUntil(std::int64_t deadline)
{
    for (;;) {
        termination.beforeKeyRead(monotonicMicros());
        if (termination.ending())
            return false;
        if (!queue_.empty())
            return true;
        pollOnce(deadline);
        termination.beforeKeyRead(monotonicMicros());
        if (termination.ending())
            return false;
        if (!queue_.empty())
            return true;
        if (monotonicMicros() >= deadline)
            return false;
    }
}

void TerminalBackend::sleepUntil(std::int64_t deadline)
{
    do {
        pollOnce(deadline);
        if (termination.ending())
            return;
    } while (monotonicMicros() < deadline);
}

std::int64_t TerminalBackend::monotonicMicros() { return clockMicros(CLOCK_MONOTONIC); }

std::int64_t TerminalBackend::localWallMicros()
{
    timespec ts {};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm local {};
    localtime_r(&ts.tv_sec, &local);
    return (static_cast<std::int64_t>(ts.tv_sec) + local.tm_gmtoff) * 1000000 + ts.tv_nsec / 1000;
}

ShownScreen TerminalBackend::shownScreen() const
{
    if (gone_)
        return {};
    // A program that never took the terminal leaves it as it found it.
    if (!started_)
        return carriedShown_;
    if (!active_ || gone_ || noticeShown_ || !shownValid_)
        return {};
    return { shown_, static_cast<std::uint16_t>(LINES), static_cast<std::uint16_t>(COLS) };
}

void TerminalBackend::shutDown(bool clearScreen)
{
    // A program that never drew still gives the terminal back: the library
    // starts so that it can restore what the first program changed.
    if (gone_) {
        active_ = false;
        return;
    }
    if (!started_) {
        try {
            start();
        } catch (const TerminalUnavailable&) {
            return;
        }
    }
    if (!active_)
        return;
    active_ = false;
    if (clearScreen) {
        attrset(A_NORMAL);
        erase();
        leaveok(stdscr, FALSE);
        move(0, 0);
        refresh();
    }
    curs_set(1);
    endwin();
    giveWindowBack();
}

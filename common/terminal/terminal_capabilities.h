// Whether the terminal named by TERM can show the tutor's screen at all:
// it must be known and able to place the cursor. Asked before the screen
// is taken, so a terminal that cannot gets one clear line, not a screen of
// nonsense.
#pragma once

#include <optional>
#include <string>

struct TerminalDescription {
    // Why the terminal cannot be used, or nothing when it can.
    std::optional<std::string> unusable;
    // What leaves full-screen mode on it (attributes off, cursor shown,
    // the main screen back), for the last resort.
    std::string resetSequence;
};

// The terminal named by TERM, looked up once.
TerminalDescription describeTerminal();

inline std::optional<std::string> terminalUnusable() { return describeTerminal().unusable; }

// Looking the terminal up in terminfo without taking the screen.
#include "common/terminal/terminal_capabilities.h"

#include <cstdlib>
#include <unistd.h>

// Loads the terminfo entry for TERM, copies what is needed out of it and frees it again; a missing
// or unknown TERM returns early with a reason and an empty reset sequence.
#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

TerminalDescription describeTerminal()
{
    const char* variable = std::getenv("TERM");
    std::string name = variable ? variable : "";
    const std::string needs = "; QUILLDECK needs a terminal that can place the cursor (such as xterm, linux or screen)";
    if (name.empty())
        return { "TERM is not set" + needs, {} };
    int status = 0;
    // With a status pointer, setupterm reports failure here instead of printing a message and
    // exiting.
    if (setupterm(name.c_str(), STDOUT_FILENO, &status) != OK)
        return { "the terminal type \"" + name + "\" is " + (status == 1 ? "a hardcopy terminal" : "unknown") + needs, {} };
    auto capability = [](const char* name) -> const char* {
        const char* bytes = tigetstr(name);
        // tigetstr answers -1 for a name that is no string capability and null for an absent one;
        // both become null.
        return bytes == reinterpret_cast<const char*>(-1) ? nullptr : bytes;
    };
    TerminalDescription d;
    for (const char* part : { "sgr0", "cnorm", "rmcup" })
        if (const char* bytes = capability(part))
            d.resetSequence.append(bytes);
    if (capability("cup") == nullptr)
        d.unusable = "the terminal \"" + name + "\" cannot place the cursor" + needs;
    // Comes last because the capability pointers lead into this entry; d holds copies.
    del_curterm(cur_term);
    return d;
}

// Terminals the tutor cannot draw on are told apart before the screen is
// taken.
#include "common/terminal/terminal_capabilities.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

TEST(TerminalCapabilities, ATerminalThatCannotPlaceTheCursorIsRefused)
{
    const char* saved = std::getenv("TERM");
    // Copied because setenv may invalidate the pointer from getenv. The optional keeps an unset
    // TERM apart from an empty one, so either can be restored.
    const std::optional<std::string> kept = saved ? std::optional<std::string>(saved) : std::nullopt;
    struct Case {
        const char* term; // nullptr: unset
        const char* said; // nullptr: usable
    };
    const Case cases[] = {
        { "xterm", nullptr },
        { "dumb", "the terminal \"dumb\" cannot place the cursor" },
        { "no-such-terminal", "the terminal type \"no-such-terminal\" is unknown" },
        { "", "TERM is not set" },
        { nullptr, "TERM is not set" },
    };
    for (const Case& c : cases) {
        // setenv cannot take a null pointer, so the unset case needs its own call.
        if (c.term)
            setenv("TERM", c.term, 1);
        else
            unsetenv("TERM");
        std::optional<std::string> why = terminalUnusable();
        if (!c.said) {
            EXPECT_FALSE(why) << c.term << ": " << why.value_or("");
            continue;
        }
        ASSERT_TRUE(why) << (c.term ? c.term : "unset");
        // The reason must begin with the expected words and may go on after them, but has to stay
        // on one line.
        EXPECT_EQ(why->find(c.said), 0u) << *why;
        EXPECT_EQ(why->find('\n'), std::string::npos) << *why;
    }
    // TERM belongs to the whole process, so later tests would otherwise see the last case's value.
    if (kept)
        setenv("TERM", kept->c_str(), 1);
    else
        unsetenv("TERM");
}

// What the terminal delivers, turned into the keyboard's characters and
// scan codes.
#include "common/terminal/terminal_keys.h"

#include <curses.h>
#include <gtest/gtest.h>

namespace {

RawKey ch(int c) { return { static_cast<std::uint8_t>(c), 0 }; }
RawKey scan(int s) { return { 0, static_cast<std::uint8_t>(s) }; }

} // namespace

TEST(TerminalKeys, LibraryKeyCodesGiveScanCodes)
{
    const std::pair<int, RawKey> table[] = {
        { KEY_F(1), scan(59) }, { KEY_F(7), scan(65) }, { KEY_F(10), scan(68) },
        { KEY_F(13), scan(84) }, { KEY_F(22), scan(93) },  // Shift+F1..F10
        { KEY_F(25), scan(94) }, { KEY_F(34), scan(103) }, // Ctrl+F1..F10
        { KEY_F(49), scan(104) }, { KEY_F(57), scan(112) }, { KEY_F(58), scan(113) }, // Alt+F1, F9, F10
        { KEY_HOME, scan(71) }, { KEY_UP, scan(72) }, { KEY_PPAGE, scan(73) }, { KEY_LEFT, scan(75) },
        { KEY_B2, scan(76) }, { KEY_RIGHT, scan(77) }, { KEY_END, scan(79) }, { KEY_DOWN, scan(80) },
        { KEY_NPAGE, scan(81) }, { KEY_IC, scan(82) }, { KEY_DC, scan(83) },
        { KEY_BACKSPACE, ch(8) }, { KEY_ENTER, ch(13) },
    };
    for (auto [code, key] : table) {
        auto decoded = terminalKeys::decode(static_cast<std::uint32_t>(code), true);
        ASSERT_TRUE(decoded.has_value()) << code;
        EXPECT_EQ(*decoded, key) << code;
    }
    for (int ignored : { KEY_F(11), KEY_F(12), KEY_F(23), KEY_F(40), KEY_MOUSE, KEY_RESIZE })
        EXPECT_FALSE(terminalKeys::decode(static_cast<std::uint32_t>(ignored), true).has_value()) << ignored;
}

TEST(TerminalKeys, CharactersPassOrAreIgnored)
{
    const std::pair<std::uint32_t, RawKey> table[] = {
        { 127, ch(8) }, { 8, ch(8) }, { 9, ch(9) }, { 10, ch(13) }, { 13, ch(13) }, { 27, ch(27) },
        { ' ', ch(' ') }, { 'a', ch('a') }, { '~', ch('~') },
        // Ctrl+C is the quit key F7; other Ctrl+letter keys stay control
        // characters, for a lesson line to count as wrong.
        { 3, ctrlCKey }, { 1, ch(1) }, { 4, ch(4) }, { 26, ch(26) },
        // Characters beyond ASCII are typed but cannot be taken, from the
        // first printable one (a no-break space) to the last of Unicode.
        { 0xA0, refusedCharacterKey }, { 0xEB, refusedCharacterKey }, { 0x263A, refusedCharacterKey },
        { 0x10FFFF, refusedCharacterKey },
    };
    for (auto [value, key] : table)
        EXPECT_EQ(terminalKeys::decode(value, false), key) << value;
    // Controls: of ASCII, DEL's neighbours and the C1 set.
    for (std::uint32_t ignored : { 0u, 28u, 31u, 0x80u, 0x9Fu })
        EXPECT_FALSE(terminalKeys::decode(ignored, false).has_value()) << ignored;
}

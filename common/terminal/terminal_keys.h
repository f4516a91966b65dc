// Keys of a text terminal turned into the keyboard's characters and scan
// codes: function keys alone and with Shift, Ctrl and Alt, the cursor and
// editing keys, the keypad, Backspace, Tab, Enter and ESC, Ctrl+C as the
// quit key F7, and the other Ctrl+letter keys as their control characters.
// Everything else a terminal can send is ignored. (Ctrl+Z suspends the
// program; the backend takes it before decoding.)
#pragma once

#include "common/platform/backend.h"

#include <cstdint>
#include <optional>

namespace terminalKeys {

// Teaches the terminal library the sequences its description may lack:
// xterm-style modified function keys, the keypad in application mode, other
// common forms of the cursor keys, and function keys prefixed by ESC (which
// is how many terminals send Alt). Call after the library is set up.
void defineExtraSequences();

// One value from the library: a key code (isKeyCode) or a character.
std::optional<RawKey> decode(std::uint32_t value, bool isKeyCode);

} // namespace terminalKeys

// What a character of a practice text becomes on the lesson line: the
// typographic marks a keyboard has no key for are folded to those it has
// (curly quotes to straight ones, dashes to "-", the ellipsis to "...", the
// no-break and other wide blanks to a blank), and a character the
// learner's layout cannot type is refused. Which characters a layout can
// type comes from its layout strings, so every layout of the table is
// checked the same way.
#pragma once

#include <array>
#include <string_view>

namespace drill {

// The characters 0..127 that some key of the layout types, shifted or not,
// the blank included.
using TypeableSet = std::array<bool, 128>;
TypeableSet typeableOf(std::string_view unshifted, std::string_view shifted);

enum class CharKind {
    letters,  // typed as `text`
    blank,    // separates words
    lineEnd,  // ends a line of the file
    ignored,  // stands for nothing (a carriage return, a soft hyphen, a byte order mark)
    refused,  // no key of the layout types it
};

struct FoldedChar {
    CharKind kind;
    std::string_view text; // the letters of `letters`
};

FoldedChar foldCharacter(char32_t c, const TypeableSet& typeable);

} // namespace drill

// What typing does to a field of fixed length, as the field editor keeps
// it: the printable characters its forms take, a typed character put at the
// cursor or over the last one of a full field, and the text that a whole
// string typed key by key leaves in a field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Codes 32..127: the printable characters and DEL.
inline constexpr std::string_view printableCharset =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~\x7f";
static_assert([] {
    for (std::size_t i = 0; i < printableCharset.size(); ++i)
        if (printableCharset[i] != static_cast<char>(32 + i))
            return false;
    return printableCharset.size() == 96;
}());

// The characters of signed integers (speed goals).
inline constexpr std::string_view signedIntegerCharset = " +-0123456789";

enum class Typed { atCursor, overLast, refused };

// Types `ch` into `text` (the field, all of its length) with the cursor at
// index `index` (1 .. length + 1): a character of `charset` goes at the
// cursor, which moves on, or, the field being full, over its last
// character; any other is refused and changes nothing.
Typed typeIntoField(std::string& text, std::int16_t& index, std::string_view charset, char ch);

// What a blank field of `length` characters holds, up to its cursor, after
// each byte of `typed` was typed into it.
std::string fieldTextAfterTyping(std::string_view typed, std::string_view charset, int length);

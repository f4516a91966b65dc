// Code page 437 bytes to Unicode characters and back.
#include "common/text/cp437.h"

#include <array>

namespace {

// Indexed by the code itself, so the order of the entries is the mapping: code 3 gives ♥. Code 0
// shows as a blank.
constexpr std::array<char32_t, 32> lowGlyphs {
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
};

// Indexed by the code less 128, so the table must keep exactly one entry for each code from 128 to
// 255.
constexpr std::array<char32_t, 128> highGlyphs {
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U' ',
};

} // namespace

// Every byte value has a result, so there is no failure to handle. Code 196, for example, is past
// the ASCII range and reads highGlyphs[68], which is ─.
char32_t cp437ToUnicode(std::uint8_t code)
{
    if (code < 32)
        return lowGlyphs[code];
    // Code 127 belongs to neither table, and it must be caught before the ASCII test below, which
    // would return the DEL control character.
    if (code == 127)
        return U'⌂';
    if (code < 128)
        return code;
    return highGlyphs[code - 128];
}

// The size of the code point picks one to four bytes. U+2500 takes the three-byte branch and
// becomes E2 94 80.
void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Control codes other than the four line-structure ones come out as their glyphs. Without that
// exception byte 10 would print as ◙ and byte 13 as ♪.
std::string cp437ToUtf8(std::string_view bytes)
{
    std::string out;
    // A lower bound only, since a glyph can take up to three bytes.
    out.reserve(bytes.size());
    for (unsigned char c : bytes) {
        // Line structure passes through unchanged for printed documents.
        if (c == '\r' || c == '\n' || c == '\f' || c == '\t')
            out += static_cast<char>(c);
        else
            appendUtf8(out, cp437ToUnicode(c));
    }
    return out;
}

// Every keyboard layout the tutor teaches, one entry each: its keyboard
// letter (as the roster and the record hold it), its names, its four typing
// rows, the keys whose caps show capitals, the keys struck off the position
// rule, its teaching order and its word list. Nothing else in the tutor
// tells layouts apart by their letters.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

// One typing row's characters, placed from its first scan code on.
struct RowText {
    int firstScanCode;
    std::string_view unshifted;
    std::string_view shifted;
};

// Scan codes whose key cap shows the shifted character: the letters.
struct CapitalRange {
    int first;
    int last;
};

// A key struck by another finger than its position gives it.
struct FingerException {
    int scanCode;
    std::int16_t finger;
};

struct LayoutDefinition {
    char letter;                  // the roster's keyboard letter
    std::string_view name;        // as the screens and the report name it
    std::string_view settingName; // the QUILLDECK_KEYBOARD value naming it
    std::string_view menuMark;    // the main menu's corner for a keyboard that sends it
    std::array<RowText, 4> rows;
    std::array<CapitalRange, 3> capitals;
    std::span<const FingerException> fingerExceptions;
    std::string_view teachingOrder;
    std::string_view wordListFile;
};

// A teaching order follows the fingers, not the alphabet:
//   1. the eight home keys, finger by finger: index, little, middle, ring,
//      the right hand's key before the left hand's;
//   2. the index fingers' other keys: the home row's inner column, then the
//      row above, then the row below; in each row the finger's own column
//      before the one towards the middle, right hand before left;
//   3. the row above, the other fingers from the index outwards (middle,
//      ring, little), right hand before left;
//   4. the row below, the same way;
//   5. the punctuation marks, in the order steps 1 to 4 meet their keys,
//      then those beyond the fingers' columns (the apostrophe right of the
//      home row, the hyphen of the digit row).
// Steps 1 to 4 take letters only: a punctuation key they meet waits for
// step 5. A key's finger is the one that strikes it, so Colemak-DH's angled
// bottom row counts by the fingers that type it. Colemak's, Colemak-DH's
// and Workman's orders are made by this rule; Dvorak's follows it but keeps
// x, its rarest letter, for last; QWERTY's takes its home keys by it, then
// the row above before the index fingers' inner columns.
constexpr std::string_view qwertyOrder = "jfakdlsrueitywoqpghvmbncxz;,./'-";
constexpr std::string_view dvorakOrder = "husatenodigpfymkbcrlwjvqzx;.,'-/";
constexpr std::string_view colemakOrder = "ntoaesirhdlpjgmvkbufywqcxz;,./'-";
constexpr std::string_view colemakDhOrder = "ntoaesirmglpjbhdkvzufywqcx;,./'-";
constexpr std::string_view workmanOrder = "ntiaehosygfwjblckvurpdqmxz;,./'-";

namespace layout_rows {

constexpr RowText qwertyDigits { 2, "1234567890-=", "!@#$%^&*()_+" };
// The letters' key caps of the three layouts that keep QWERTY's semicolon
// key on the row above.
constexpr std::array<CapitalRange, 3> lettersOffHome { { { 16, 24 }, { 30, 39 }, { 44, 50 } } };

// Colemak Mod-DH on a row-staggered keyboard is typed with the "angle" of
// the bottom row's left half, each key one finger further in, so that the
// left wrist stays straight; the backslash key stays the little finger's.
constexpr FingerException angleFingering[] = { { 44, 2 }, { 45, 3 }, { 46, 4 }, { 47, 4 }, { 48, 4 } };

} // namespace layout_rows

// QWERTY and Dvorak as the tutor has always taught them; Colemak,
// Colemak Mod-DH and Workman in their standard US (ANSI) form, the keys
// they leave alone keeping their QWERTY characters.
inline constexpr std::array<LayoutDefinition, 5> layoutTable { {
    { 'Q', "QWERTY", "qwerty", " Qwerty ",
        { { layout_rows::qwertyDigits,
            { 16, "qwertyuiop[]", "QWERTYUIOP{}" },
            { 30, "asdfghjkl;'`", "ASDFGHJKL:\"~" },
            { 43, "\\zxcvbnm,./", "|ZXCVBNM<>?" } } },
        { { { 16, 25 }, { 30, 38 }, { 44, 50 } } }, {}, qwertyOrder, "WORDLSTQ.TXT" },
    { 'D', "Dvorak", "dvorak", " Dvorak ",
        { { { 2, "1234567890\\=", "!@#$%^&*()|+" },
            { 16, "',.pyfgcrl/]", "\"<>PYFGCRL?}" },
            { 30, "aoeuidhtns-[", "AOEUIDHTNS_{" },
            { 43, "`;qjkxbmwvz", "~:QJKXBMWVZ" } } },
        { { { 19, 25 }, { 30, 39 }, { 45, 53 } } }, {}, dvorakOrder, "WORDLSTD.TXT" },
    { 'C', "Colemak", "colemak", " Colemak ",
        { { layout_rows::qwertyDigits,
            { 16, "qwfpgjluy;[]", "QWFPGJLUY:{}" },
            { 30, "arstdhneio'`", "ARSTDHNEIO\"~" },
            { 43, "\\zxcvbkm,./", "|ZXCVBKM<>?" } } },
        layout_rows::lettersOffHome, {}, colemakOrder, "WORDLSTC.TXT" },
    { 'H', "Colemak-DH", "colemak-dh", " Colemak-DH ",
        { { layout_rows::qwertyDigits,
            { 16, "qwfpbjluy;[]", "QWFPBJLUY:{}" },
            { 30, "arstgmneio'`", "ARSTGMNEIO\"~" },
            { 43, "\\xcdvzkh,./", "|XCDVZKH<>?" } } },
        layout_rows::lettersOffHome, layout_rows::angleFingering, colemakDhOrder, "WORDLSTH.TXT" },
    { 'W', "Workman", "workman", " Workman ",
        { { layout_rows::qwertyDigits,
            { 16, "qdrwbjfup;[]", "QDRWBJFUP:{}" },
            { 30, "ashtgyneoi'`", "ASHTGYNEOI\"~" },
            { 43, "\\zxmcvkl,./", "|ZXMCVKL<>?" } } },
        layout_rows::lettersOffHome, {}, workmanOrder, "WORDLSTW.TXT" },
} };

// The layout of a keyboard letter, or nullptr for a letter that names none.
constexpr const LayoutDefinition* layoutOfLetter(char letter)
{
    for (const LayoutDefinition& layout : layoutTable)
        if (letter == layout.letter)
            return &layout;
    return nullptr;
}

constexpr const LayoutDefinition* layoutOfLetter(std::string_view letter)
{
    return letter.size() == 1 ? layoutOfLetter(letter[0]) : nullptr;
}

// The layout a QUILLDECK_KEYBOARD value names, in any case, or nullptr.
constexpr const LayoutDefinition* layoutOfSetting(std::string_view value)
{
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (const LayoutDefinition& layout : layoutTable)
        if (std::ranges::equal(value, layout.settingName, [&](char a, char b) { return lower(a) == b; }))
            return &layout;
    return nullptr;
}


// Folding the characters of a practice text to the keys of a layout.
#include "drill/text_folding.h"

#include <algorithm>
#include <string_view>

namespace drill {

namespace {

struct Fold {
    char32_t from;
    char32_t to; // the last code point of a range from `from`
    CharKind kind;
    std::string_view text;
};

// Typographic characters and what stands for them on a keyboard.
constexpr std::array<Fold, 20> folds { {
    { 0x0009, 0x0009, CharKind::blank, "" },   // tab
    { 0x000B, 0x000C, CharKind::blank, "" },   // vertical tab, form feed
    { 0x000A, 0x000A, CharKind::lineEnd, "" }, // line feed
    { 0x000D, 0x000D, CharKind::ignored, "" }, // the carriage return of a CR LF line end
    { 0x00A0, 0x00A0, CharKind::blank, "" },   // no-break space
    { 0x00AB, 0x00AB, CharKind::letters, "\"" },
    { 0x00AD, 0x00AD, CharKind::ignored, "" }, // soft hyphen
    { 0x00BB, 0x00BB, CharKind::letters, "\"" },
    { 0x2000, 0x200A, CharKind::blank, "" },   // the wide and narrow spaces
    { 0x200B, 0x200D, CharKind::ignored, "" }, // zero-width space and joiners
    { 0x2010, 0x2015, CharKind::letters, "-" }, // hyphens and dashes
    { 0x2018, 0x201B, CharKind::letters, "'" }, // single quotes
    { 0x201C, 0x201F, CharKind::letters, "\"" }, // double quotes
    { 0x2026, 0x2026, CharKind::letters, "..." },
    { 0x202F, 0x202F, CharKind::blank, "" },   // narrow no-break space
    { 0x2032, 0x2032, CharKind::letters, "'" }, // prime
    { 0x2033, 0x2033, CharKind::letters, "\"" }, // double prime
    { 0x2039, 0x203A, CharKind::letters, "'" }, // single angle quotes
    { 0x2212, 0x2212, CharKind::letters, "-" }, // minus sign
    { 0xFEFF, 0xFEFF, CharKind::ignored, "" }, // byte order mark
} };

constexpr std::array<char, 95> printable = [] {
    std::array<char, 95> chars {};
    for (int i = 0; i < 95; ++i)
        chars[static_cast<std::size_t>(i)] = static_cast<char>(32 + i);
    return chars;
}();

bool typeableText(std::string_view text, const TypeableSet& typeable)
{
    return std::all_of(text.begin(), text.end(), [&](char ch) { return typeable[static_cast<unsigned char>(ch) & 0x7F]; });
}

} // namespace

TypeableSet typeableOf(std::string_view unshifted, std::string_view shifted)
{
    TypeableSet typeable {};
    for (std::string_view keys : { unshifted, shifted })
        for (unsigned char ch : keys)
            if (ch >= 32 && ch < 127)
                typeable[ch] = true;
    // The space bar is not in the typing rows.
    typeable[' '] = true;
    return typeable;
}

FoldedChar foldCharacter(char32_t c, const TypeableSet& typeable)
{
    if (c == ' ')
        return { CharKind::blank, "" };
    if (c > ' ' && c < 127) {
        std::string_view text(&printable[c - 32], 1);
        return { typeable[c] ? CharKind::letters : CharKind::refused, text };
    }
    auto fold = std::find_if(folds.begin(), folds.end(), [c](const Fold& f) { return c >= f.from && c <= f.to; });
    if (fold == folds.end())
        return { CharKind::refused, "" };
    if (fold->kind == CharKind::letters && !typeableText(fold->text, typeable))
        return { CharKind::refused, "" };
    return { fold->kind, fold->text };
}

} // namespace drill

// Typing into a field of fixed length.
#include "common/text/field_text.h"

// The cursor index counts from 1, and length + 1 means the field is full. The field must hold at
// least one character.
Typed typeIntoField(std::string& text, std::int16_t& index, std::string_view charset, char ch)
{
    if (charset.find(ch) == std::string_view::npos)
        return Typed::refused;
    auto length = static_cast<std::int16_t>(text.size());
    if (index <= length) {
        text[static_cast<std::size_t>(index - 1)] = ch;
        index = static_cast<std::int16_t>(index + 1);
        return Typed::atCursor;
    }
    text[static_cast<std::size_t>(length - 1)] = ch;
    return Typed::overLast;
}

std::string fieldTextAfterTyping(std::string_view typed, std::string_view charset, int length)
{
    std::string text(static_cast<std::size_t>(length), ' ');
    std::int16_t index = 1;
    for (char ch : typed)
        typeIntoField(text, index, charset, ch);
    // The index less 1 counts the characters placed, so typed blanks stay and untouched padding
    // goes. Typing "abcd" into length 3 leaves "abd".
    return text.substr(0, static_cast<std::size_t>(index - 1));
}

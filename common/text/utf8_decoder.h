// Decoding UTF-8 one byte at a time, so a file of any size is checked or
// read in chunks: overlong forms, surrogates and code points above
// U+10FFFF are invalid, as is a sequence cut short.
#pragma once

#include <cstdint>

class Utf8Decoder {
public:
    enum class Step { needMore, character, invalid };

    // The next byte. `character`: codePoint() holds the decoded character.
    // `invalid`: the bytes so far form no character; decoding starts
    // afresh with the next byte.
    Step feed(std::uint8_t byte);
    char32_t codePoint() const { return codePoint_; }
    // A sequence is begun and not finished (at the end of the input, the
    // text is cut short).
    bool midSequence() const { return remaining_ != 0; }

private:
    char32_t codePoint_ = 0;
    char32_t lowest_ = 0; // the smallest code point of the sequence's length
    int remaining_ = 0;   // continuation bytes still to come
};

// Decoding UTF-8 one byte at a time.
#include "common/text/utf8_decoder.h"

// remaining_ carries the state between calls: at 0 the byte must start a character, otherwise it
// must continue one.
Utf8Decoder::Step Utf8Decoder::feed(std::uint8_t byte)
{
    if (remaining_ == 0) {
        if (byte < 0x80) {
            codePoint_ = byte;
            return Step::character;
        }
        // The lead byte tells the length: 110xxxxx, 1110xxxx, 11110xxx.
        if ((byte & 0xE0) == 0xC0) {
            codePoint_ = byte & 0x1F;
            remaining_ = 1;
            lowest_ = 0x80;
        } else if ((byte & 0xF0) == 0xE0) {
            codePoint_ = byte & 0x0F;
            remaining_ = 2;
            lowest_ = 0x800;
        } else if ((byte & 0xF8) == 0xF0) {
            codePoint_ = byte & 0x07;
            remaining_ = 3;
            lowest_ = 0x10000;
        } else {
            return Step::invalid;
        }
        return Step::needMore;
    }
    // The byte that breaks a sequence is used up with it and not tried as a new start.
    if ((byte & 0xC0) != 0x80) {
        remaining_ = 0;
        return Step::invalid;
    }
    // Each continuation byte adds six bits: E2 94 80 builds 2, then 0x94, then 0x2500.
    codePoint_ = (codePoint_ << 6) | (byte & 0x3F);
    if (--remaining_ != 0)
        return Step::needMore;
    // Checked only once the sequence is complete. C0 80 decodes to 0, below its lowest_ of 0x80,
    // and is rejected as overlong.
    if (codePoint_ < lowest_ || codePoint_ > 0x10FFFF || (codePoint_ >= 0xD800 && codePoint_ <= 0xDFFF))
        return Step::invalid;
    return Step::character;
}

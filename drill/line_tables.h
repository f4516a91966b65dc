// The per-line tables that the line builders fill and that keystroke
// capture, scoring and progress read: the text, the character code and the
// letter number of every position, and per letter number its character,
// count, wait time and wrong keys. Positions and letter numbers run from 1.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace drill {

// Word modes of the word-line builder.
constexpr std::int16_t wordModeSentences = 1;
constexpr std::int16_t wordModePlain = 2;

struct LineTables {
    static constexpr int maxPositions = 95;
    static constexpr int codes = 128;

    std::string lineText;
    std::array<std::int16_t, maxPositions + 1> lineCodes {};
    std::array<std::int16_t, maxPositions + 1> lineLetter {};
    std::array<std::int16_t, maxPositions + 1> letterCode {};
    std::array<std::int16_t, maxPositions + 1> letterCount {};
    std::array<float, maxPositions + 1> letterTime {};
    std::array<std::int16_t, maxPositions + 1> letterErrors {};
    // Working tables of the word-line builder, by character code.
    std::array<std::int16_t, codes> codeCount {};
    std::array<std::int16_t, codes> letterNumberOf {};
};

} // namespace drill

// The word list of a layout as drill holds it: the index limits L(0..36)
// (words 1..L(k) need only the first k letters of the teaching order) and
// the words 1..800. Element 0 of each table stays 0 and empty.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace drill {

struct WordList {
    static constexpr int maxLimits = 36;
    static constexpr int maxWords = 800;
    static constexpr int minLimits = 24;

    std::array<std::int16_t, maxLimits + 1> wordIndexLimit {};
    std::array<std::string, maxWords + 1> words {};
    std::int16_t wordCount = 0;  // W
    std::int16_t limitCount = 0; // X

    // L(k), 0 outside 1..36.
    int limit(int k) const { return k >= 1 && k <= maxLimits ? wordIndexLimit[static_cast<std::size_t>(k)] : 0; }
    // Word w, empty outside 1..wordCount.
    const std::string& word(int w) const
    {
        return w >= 1 && w <= wordCount ? words[static_cast<std::size_t>(w)] : words[0];
    }
};

} // namespace drill

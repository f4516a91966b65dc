// The keyboard layouts a learner can have, by the letter that the roster
// and the session record keep for each: one entry per layout.
#pragma once

#include <algorithm>
#include <iterator>
#include <string_view>

inline constexpr std::string_view layoutLetters[] = { "Q", "D" };

constexpr bool isLayoutLetter(std::string_view letter)
{
    return std::find(std::begin(layoutLetters), std::end(layoutLetters), letter) != std::end(layoutLetters);
}

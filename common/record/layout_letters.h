// The keyboard layouts a learner can have, by the letter that the roster
// and the session record keep for each: one entry per layout.
#pragma once

#include <string_view>

inline constexpr std::string_view layoutLetters[] = { "Q", "D" };

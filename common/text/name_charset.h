// The characters of names and yes/no answers: a blank, "#", "$", digits and
// letters; the name field takes them and a roster line's name is checked
// against them.
#pragma once

#include <string_view>

inline constexpr std::string_view nameCharset = " #$0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

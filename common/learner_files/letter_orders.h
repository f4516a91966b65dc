// The letter orders a new learner starts from: all the letters by how often
// they occur, and each layout's teaching order, home keys first.
#pragma once

#include <string_view>

constexpr std::string_view frequencyOrder = "etaoinsrhldcumfpgwybvkxjqz.,;'-/";
constexpr std::string_view qwertyOrder = "jfakdlsrueitywoqpghvmbncxz;,./'-";
constexpr std::string_view dvorakOrder = "husatenodigpfymkbcrlwjvqzx;.,'-/";

// The teaching order of layout letter `keyboardLetter`: "Q" is QWERTY,
// any other letter Dvorak.
constexpr std::string_view teachingOrderOf(std::string_view keyboardLetter)
{
    return keyboardLetter == "Q" ? qwertyOrder : dvorakOrder;
}

// The letter orders a new learner starts from: all the letters by how often
// they occur, and each layout's teaching order (kept in the layout table).
#pragma once

#include "common/record/layout_table.h"

#include <string_view>

constexpr std::string_view frequencyOrder = "etaoinsrhldcumfpgwybvkxjqz.,;'-/";

// The teaching order of layout letter `keyboardLetter`; empty for a letter
// that names no layout.
constexpr std::string_view teachingOrderOf(std::string_view keyboardLetter)
{
    const LayoutDefinition* layout = layoutOfLetter(keyboardLetter);
    return layout ? layout->teachingOrder : std::string_view();
}

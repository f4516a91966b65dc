// The key heat map of a learner's report: the learner's own layout drawn as
// a keyboard, every key with strokes shaded by its milliseconds per
// keystroke, keys with many wrong keys marked, a legend, and the slowest
// and most error-prone keys named.
#pragma once

#include "report/figures.h"
#include "report/text_style.h"

#include <string>
#include <vector>

namespace report {

// Shade 1 (fastest) .. 4 (slowest) of a key between the learner's fastest
// and slowest key, in four equal bands; 0 for a key without strokes.
int shadeOf(const KeyFigures& key, double fastestMs, double slowestMs);

std::vector<std::string> heatMap(const std::vector<KeyFigures>& keys, const TextStyle& style);

} // namespace report

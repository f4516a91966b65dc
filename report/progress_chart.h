// The progress chart of a learner's report: average speed and average
// accuracy per sitting, one panel each over a shared axis of sittings,
// drawn in block cells (or ASCII) to the width of the output.
#pragma once

#include "report/learner_data.h"
#include "report/text_style.h"

#include <string>
#include <vector>

namespace report {

std::vector<std::string> progressChart(const std::vector<Sitting>& sittings, const TextStyle& style);

} // namespace report

// The report as text: the class overview, and one learner's head, sittings,
// progress chart and key heat map.
#pragma once

#include "report/learner_data.h"
#include "report/text_style.h"

#include <string>

namespace report {

std::string classOverview(const Roster& roster, const TextStyle& style);
std::string learnerReport(const Learner& learner, const TextStyle& style);

// Minutes as hours and minutes, "1:05" (rounded to the minute).
std::string hoursMinutes(double minutes);

} // namespace report

// The learner's timed tests in the report: a section of the text report,
// the CSV rows of `--tests`, and the JSON array "tests".
#pragma once

#include "report/learner_data.h"
#include "report/text_style.h"

#include <string>
#include <vector>

namespace report {

// The section's lines ("Timed tests" and its table), none without tests.
std::vector<std::string> timedTestsSection(const Learner& learner, const TextStyle& style);

// The header row and one row per test of each learner, CR LF line ends.
std::string timedTestsCsv(const std::vector<const Learner*>& learners);

// The learner's tests as a JSON array, its items indented by `indent`.
std::string timedTestsJson(const Learner& learner, const std::string& indent);

} // namespace report

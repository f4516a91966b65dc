// The report for other programs: CSV (RFC 4180, one row per sitting) and
// JSON (one object per learner). Reals are written unrounded, in the
// shortest form that reads back as the same value; dates in ISO 8601.
#pragma once

#include "report/learner_data.h"

#include <string>
#include <vector>

namespace report {

// The header row and one row per sitting of each learner (one with empty
// sitting fields for a learner without sittings), CR LF line ends.
std::string sittingsCsv(const std::vector<const Learner*>& learners, DateForm dates = DateForm::iso);

std::string learnerJson(const Learner& learner);
// A JSON array of the learners' objects.
std::string classJson(const std::vector<const Learner*>& learners);

// A CSV field, quoted when it must be.
std::string csvField(std::string_view text);
// A JSON string literal.
std::string jsonString(std::string_view text);
// A real in the shortest form that reads back as the same value.
std::string realText(double value);
std::string realText(float value);

} // namespace report

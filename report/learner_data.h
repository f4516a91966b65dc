// The learner data directory as the report sees it: the roster and each
// learner's personal record file, read without changing anything, through
// the same line and record decoders that desk uses.
#pragma once

#include "common/learner_files/personal_record_format.h"
#include "common/learner_files/roster_format.h"
#include "common/learner_files/test_results.h"

#include <optional>
#include <string>
#include <vector>

namespace report {

struct Date {
    int year = 0;
    int month = 0;
    int day = 0;
    friend bool operator==(const Date&, const Date&) = default;
};

// How dates are written: YYYY-MM-DD, or as the tutor's statistics screens
// write them, MM-DD-YY with the month's leading zero a blank.
enum class DateForm { iso, tutor };

// One sitting slot: the sitting's own results as the details screen shows
// them (speeds of its word lines, accuracies of its letter lines) and the
// learner's records as they stood after it. A figure is empty where no line
// of its kind was typed: in that sitting, or for a record in any sitting up
// to it (an Intermediate learner's early sittings have no letter lines).
struct Sitting {
    int number = 0;
    std::int16_t dateCode = 0;
    std::optional<Date> date;
    int minutes = 0;
    std::optional<int> bestSpeed;
    std::optional<int> averageSpeed;
    std::optional<int> bestAccuracy;
    std::optional<int> averageAccuracy;
    std::optional<int> recordBestSpeed;
    std::optional<int> recordAverageSpeed;
    std::optional<int> recordBestAccuracy;
    std::optional<int> recordAverageAccuracy;
};

// A figure, or nothing where it was not measured.
inline std::optional<int> measuredFigure(bool measured, int value) { return measured ? std::optional<int>(value) : std::nullopt; }

struct Learner {
    int number = 0; // place on the roster, as the roster screens number it
    desk::RosterEntry entry;
    // Empty when the personal file was read; else what is wrong with it.
    std::string problem;
    desk::PersonalHeader header;
    std::optional<desk::LetterStatistics> statistics;
    std::vector<Sitting> sittings;
    // The timed tests of the learner's tests file (none without it).
    std::vector<TestResult> tests;
};

struct Roster {
    std::vector<Learner> learners;
    // One line each: what could not be read (the report goes on without it).
    std::vector<std::string> problems;
};

// The roster of `dir` (QDCOADIR.QDD, or the QDTEMPD.QDD a failed rewrite
// left behind). Damaged lines are skipped and named in `problems`, as desk
// skips them; nothing found gives the error line.
std::expected<Roster, std::string> readRoster(const std::string& dir);

// Reads the learner's personal file and tests file into `learner`; a
// missing, short or damaged personal file leaves `problem` set.
void readPersonalFile(const std::string& dir, Learner& learner, int todayYear);

// The date of a sitting's code, its year read as desk reads it from the
// year of the newest sitting; nothing when the code holds no real date.
std::optional<Date> dateOfCode(std::int16_t code, int anchorYear);

} // namespace report

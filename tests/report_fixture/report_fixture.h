// Learner directories for the report's tests and benchmarks, written with
// desk's own encoders: a roster and personal record files whose every
// figure is known.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct SessionRecord;

namespace reportfixture {

struct FixtureSitting {
    std::string date; // MM-DD-YYYY, the day it was recorded
    float minutes = 0; // the sitting's length
    float typingMinutes = 0;
    int bestSpeed = 0, averageSpeed = 0, bestAccuracy = 0, averageAccuracy = 0;
    // The learner's records after the sitting.
    int recordBestSpeed = 0, recordAverageSpeed = 0, recordBestAccuracy = 0, recordAverageAccuracy = 0;
    // The speeds of its letter lines, which the screens do not show.
    int letterBestSpeed = 0, letterAverageSpeed = 0;
};

struct FixtureLearner {
    std::string name;
    std::string keyboard; // a layout letter
    int level = 1;
    std::string addedDate; // MM-DD-YYYY
    std::string addedTime; // HH:MM:SS
    std::vector<FixtureSitting> sittings;
    // Sets the letter orders, per-character statistics and letter lists the
    // file is to hold after the last sitting.
    std::function<void(SessionRecord&)> statistics;
};

// The personal record file's bytes, as desk would have written them after
// every sitting of the learner.
std::string personalFileBytes(const FixtureLearner& learner, int fileNumber);

// Writes the roster and the learners' files into `dir` (which exists);
// returns the file names, in roster order.
std::vector<std::string> writeLearnerDirectory(const std::string& dir, const std::vector<FixtureLearner>& learners);

// The class of the report's tests: Ann (QWERTY, Beginner, four sittings
// from 12-30-2024 to 01-10-2025, across the year digit's wrap from 9 to 0),
// Bob Smith (Dvorak, Intermediate, two sittings in 2026) and "Carla, Jr."
// (QWERTY, Advanced, no sitting yet).
std::vector<FixtureLearner> classFixture();

// `learners` learners of `sittings` sittings each, one a day from
// 01-01-2020 on, with figures on every key of the teaching order.
std::vector<FixtureLearner> largeFixture(int learners, int sittings);

} // namespace reportfixture

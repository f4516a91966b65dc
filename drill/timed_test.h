// The figures of a timed test: gross speed (characters / 5 per minute), net
// speed (gross less the uncorrected errors per minute, never below 0),
// accuracy, and the keys that took longest.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace drill {

struct TestTally {
    long characters = 0;
    long errors = 0;

    // Wait units and strokes per character code.
    std::array<double, 128> waitUnits {};
    std::array<long, 128> strokes {};
    void addKey(int code, double units);
};

int grossSpeed(long characters, double minutes);
int netSpeed(long characters, long errors, double minutes);
int testAccuracy(long characters, long errors);

// The `count` keys with the most milliseconds per stroke, slowest first
// (ties in character order): the character and its milliseconds.
std::vector<std::pair<int, int>> slowestKeys(const TestTally& tally, std::size_t count);

} // namespace drill

// The figures of a timed test.
#include "drill/timed_test.h"

#include <algorithm>
#include <cmath>

namespace drill {

namespace {

// A wait unit is one key poll of 20 ms.
constexpr double millisecondsPerUnit = 20.0;

int nearest(double value) { return static_cast<int>(std::lround(value)); }

} // namespace

void TestTally::addKey(int code, double units)
{
    // The mask keeps the index inside the 128 entries whatever the code; 200 is counted under 72.
    auto c = static_cast<std::size_t>(code & 0x7F);
    waitUnits[c] += units;
    strokes[c] += 1;
}

int grossSpeed(long characters, double minutes)
{
    return minutes > 0.0 ? nearest(static_cast<double>(characters) / 5.0 / minutes) : 0;
}

int netSpeed(long characters, long errors, double minutes)
{
    if (minutes <= 0.0)
        return 0;
    // Each error takes off a whole five-character word before the division by time: 300 characters
    // with 5 errors in 2 minutes give (60 - 5) / 2 = 27.5, rounded to 28.
    return std::max(0, nearest((static_cast<double>(characters) / 5.0 - static_cast<double>(errors)) / minutes));
}

int testAccuracy(long characters, long errors)
{
    if (characters <= 0)
        return 0;
    return std::max(0, nearest(static_cast<double>(characters - errors) * 100.0 / static_cast<double>(characters)));
}

std::vector<std::pair<int, int>> slowestKeys(const TestTally& tally, std::size_t count)
{
    std::vector<std::pair<int, double>> keys;
    // Keys never struck are left out, which also keeps the division from meeting a zero count.
    for (int c = 32; c < 127; ++c)
        if (long n = tally.strokes[static_cast<std::size_t>(c)]; n > 0)
            keys.emplace_back(c, tally.waitUnits[static_cast<std::size_t>(c)] * millisecondsPerUnit / static_cast<double>(n));
    // The order comes from the unrounded averages, so two keys that both come out as 250 can still
    // stand out of character order.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<std::pair<int, int>> slowest;
    for (std::size_t i = 0; i < std::min(count, keys.size()); ++i)
        slowest.emplace_back(keys[i].first, nearest(keys[i].second));
    return slowest;
}

} // namespace drill

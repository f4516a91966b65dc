// Measuring the machine's speed for the delay loop.
#pragma once

#include "common/platform/program_context.h"

// The largest factor that keeps every value derived from it within 16 bits
// (pace is 70 x speedFactor).
constexpr int largestSpeedFactor = 468;

void calibrateSpeed(ProgramContext& c);
// The factor for an average loop time in clock ticks.
std::int16_t speedFactorFor(double averageTicks);

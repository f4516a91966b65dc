// The pacing delay: countN x speedFactor loop iterations, measured by the
// monotonic clock as one sleep (one iteration is 472.5 microseconds).
#pragma once

#include "common/platform/program_context.h"

// Waits for countN units; countN <= 0 returns at once and leaves the
// counters alone. Otherwise delayOuter and loopJ end at their loop end values.
void delay(ProgramContext& c);
// Waits n delay units (through countN); n <= 0 returns at once.
void pauseUnits(ProgramContext& c, int n);

// How long a message that is replaced by the next screen stands at least.
constexpr std::int64_t readableMicros = 1000000;
// Keeps what was shown at `shownAt` (monotonic) on the screen until it has
// stood `readableMicros`; returns at once when it already has.
void holdReadable(ProgramContext& c, std::int64_t shownAt);

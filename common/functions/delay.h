// The pacing delay: countN x speedFactor loop iterations, measured by the
// monotonic clock as one sleep (one iteration is 472.5 microseconds).
#pragma once

#include "common/core/program_context.h"

// Waits for countN units; countN <= 0 returns at once and leaves the
// counters alone. Otherwise delayOuter and loopJ end at their loop end values.
void delay(ProgramContext& c);
// Waits n delay units (through countN); n <= 0 returns at once.
void pauseUnits(ProgramContext& c, int n);

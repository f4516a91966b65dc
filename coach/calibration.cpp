// Three measurements of the 5000-iteration delay, timed by the time of day.
#include "coach/calibration.h"

#include "common/functions/clock_functions.h"
#include "common/functions/delay.h"
#include "common/functions/numeric.h"

#include <cmath>

std::int16_t speedFactorFor(double ticks)
{
    if (!(ticks > 0.0) || 43.0 / ticks > largestSpeedFactor)
        return largestSpeedFactor;
    return fnMax(1, roundToInt16(43.0 / ticks));
}

void calibrateSpeed(ProgramContext& c)
{
    SessionRecord& r = c.r;
    r.sittingTypingMinutes = 0;
    r.speedFactor = 1;
    for (int i = 0; i < 3; ++i) {
        r.clockStart = timeOfDay(c);
        // Start at a clock tick: wait (sleeping, not spinning) for the reading to change.
        ClockBytes reading = timeOfDay(c);
        while (clockReadingsEqual(reading, r.clockStart)) {
            c.p.sleepMicros(1000);
            reading = timeOfDay(c);
        }
        r.clockStart = reading;
        r.countN = 5000;
        delay(c);
        r.clockEnd = timeOfDay(c);
        elapsedTime(r);
        r.sittingTypingMinutes += r.elapsed;
    }
    double ticks = static_cast<double>(r.sittingTypingMinutes) * 1092.3889 / 3.0;
    r.elapsed = static_cast<float>(ticks);
    r.speedFactor = speedFactorFor(ticks);
}

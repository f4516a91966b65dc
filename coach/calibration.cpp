// Three measurements of the 5000-iteration delay, timed by the time of day.
#include "coach/calibration.h"

#include "common/routines/clock_functions.h"
#include "common/routines/delay.h"
#include "common/text/numeric.h"

#include <cmath>

std::int16_t speedFactorFor(double ticks)
{
    if (!(ticks > 0.0) || 43.0 / ticks > largestSpeedFactor)
        return largestSpeedFactor;
    return fnMax(1, roundToInt16(43.0 / ticks));
}

namespace {

// Clock ticks of 18.2065 Hz in a minute.
constexpr double ticksPerMinute = 1092.3889;

// The average loop time and the factor from the sum of the three
// measurements in `sittingTypingMinutes`.
void finishCalibration(SessionRecord& r)
{
    double ticks = static_cast<double>(r.sittingTypingMinutes) * ticksPerMinute / 3.0;
    r.elapsed = static_cast<float>(ticks);
    r.speedFactor = speedFactorFor(ticks);
}

// The result of three measurements of exactly 43 ticks each, which the
// delay loop's fixed iteration length gives on every machine.
void quickCalibration(SessionRecord& r)
{
    constexpr float oneMeasurement = static_cast<float>(43.0 / ticksPerMinute);
    r.sittingTypingMinutes = 0;
    for (int i = 0; i < 3; ++i)
        r.sittingTypingMinutes += oneMeasurement;
    finishCalibration(r);
}

} // namespace

void calibrateSpeed(ProgramContext& c)
{
    SessionRecord& r = c.r;
    r.sittingTypingMinutes = 0;
    r.speedFactor = 1;
    if (c.p.quickStart) {
        quickCalibration(r);
        return;
    }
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
    finishCalibration(r);
}

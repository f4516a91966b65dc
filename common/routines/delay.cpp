// The pacing delay as one sleep to a deadline on the monotonic clock.
#include "common/routines/delay.h"

#include "common/text/numeric.h"

// Multiplies countN by speedFactor into a single sleep, counting a negative factor as 0.
// pauseUnits goes through it and so overwrites countN, while holdReadable sleeps only for what
// remains of the minimum time.
void delay(ProgramContext& c)
{
    SessionRecord& r = c.r;
    if (r.countN <= 0)
        return;
    double iterations = static_cast<double>(r.countN) * static_cast<double>(r.speedFactor > 0 ? r.speedFactor : 0);
    c.p.sleepMicros(static_cast<std::int64_t>(iterations * delayIterationMicros));
    // With countN 10 and speedFactor 20 this leaves 21 here and 11 in loopJ.
    r.delayOuter = clampInt16(static_cast<long>(r.speedFactor) + 1);
    r.loopJ = clampInt16(static_cast<long>(r.countN) + 1);
}

void pauseUnits(ProgramContext& c, int n)
{
    if (n <= 0)
        return;
    c.r.countN = clampInt16(n);
    delay(c);
}

void holdReadable(ProgramContext& c, std::int64_t shownAt)
{
    std::int64_t left = shownAt + readableMicros - c.p.now();
    if (left > 0)
        c.p.sleepMicros(left);
}

// Time-of-day readings and elapsed time.
#include "common/routines/clock_functions.h"

// Takes clock readings from the platform and turns the record's start and end readings into
// elapsed minutes.
void readClock(ProgramContext& c) { c.r.clockNow = c.p.timeOfDay(); }

ClockBytes timeOfDay(ProgramContext& c) { return c.p.timeOfDay(); }

void elapsedTime(SessionRecord& r)
{
    const ClockBytes& s = r.clockStart;
    const ClockBytes& e = r.clockEnd;
    // The explicit length keeps zero bytes, such as hour 0.
    r.clockStartBytes = std::string(reinterpret_cast<const char*>(s.data()), 4);
    r.clockEndBytes = std::string(reinterpret_cast<const char*>(e.data()), 4);
    int dH = e[0] - s[0];
    // A smaller end hour means midnight has passed: 23 to 0 gives -23 + 24 = 1.
    if (s[0] > e[0])
        dH += 24;
    r.elapsedMinutes = static_cast<std::int16_t>(60 * dH - s[1] + e[1]);
    r.elapsedHundredths = static_cast<std::int16_t>(100 * (e[2] - s[2]) - s[3] + e[3]);
    r.elapsed = static_cast<float>(r.elapsedMinutes) + static_cast<float>(r.elapsedHundredths) / 6000.0f;
}

bool clockReadingsEqual(const ClockBytes& a, const ClockBytes& b)
{
    // Two zero hundredths bytes also count as a match, whatever the other bytes.
    return a == b || (a[3] == 0 && b[3] == 0);
}

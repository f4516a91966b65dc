// Time-of-day readings and the elapsed time between two of them.
#pragma once

#include "common/platform/program_context.h"

// clockNow = the time of day.
void readClock(ProgramContext& c);
// A fresh time-of-day reading.
ClockBytes timeOfDay(ProgramContext& c);
// elapsed, elapsedMinutes, elapsedHundredths from clockStart and clockEnd;
// one midnight crossing is recognised.
void elapsedTime(SessionRecord& r);
// Two readings compare equal when all four bytes are equal, and also
// whenever both hundredths bytes are 0.
bool clockReadingsEqual(const ClockBytes& a, const ClockBytes& b);

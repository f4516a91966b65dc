// The numeric functions, elapsed time and the delay.
#include "common/routines/clock_functions.h"
#include "common/routines/delay.h"
#include "common/text/numeric.h"
#include "tests/unit/headless_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string_view>
#include <utility>

// Checks numeric helpers by value, then elapsed time on hand-set clock readings and the delay on
// the headless backend's clock. The time routines take their input from the session record and
// leave their results there, so those tests set fields, call and read fields back.
TEST(Numeric, FunctionsGiveTheirDocumentedValues)
{
    EXPECT_EQ(fnMax(1, fnMin(6, 4)), 4);
    EXPECT_EQ(fnMax(1, fnMin(0, 4)), 1);
    EXPECT_EQ(fnCenter(80), 0);
    // (80 - 23) / 2 is 28.5, cut to 28; a width over 80 gives 0 and not a negative column.
    EXPECT_EQ(fnCenter(23), 28);
    EXPECT_EQ(fnCenter(30), 25);
    EXPECT_EQ(fnCenter(81), 0);
    // Pages hold five entries, so 6 is still on the page starting at 1 and 7 opens the one
    // starting at 6.
    const int pageStarts[][2] = { { 1, 1 }, { 6, 1 }, { 7, 6 }, { 11, 6 }, { 12, 11 } };
    for (auto [n, start] : pageStarts)
        EXPECT_EQ(fnPageStart(n), start) << n;
}

TEST(Numeric, RoundingIsHalfAwayFromZeroAndNeverWraps)
{
    EXPECT_EQ(roundToInt16(2.5), 3);
    EXPECT_EQ(roundToInt16(-2.5), -3);
    EXPECT_EQ(roundToInt16(2.49), 2);
    EXPECT_EQ(roundToInt16(1e9), 32767);
    EXPECT_EQ(roundToInt16(-1e9), -32768);
    EXPECT_EQ(clampInt16(40000), 32767);
    // The rounding itself, as the C library's round rounds, up to where
    // every double is whole.
    const std::pair<double, double> rounded[] = {
        { 0.5, 1 }, { -0.5, -1 }, { 0.49999999999999994, 0 }, { 1.5, 2 }, { -1.4999, -1 },
        { 4503599627370495.5, 4503599627370496.0 }, { -4503599627370495.5, -4503599627370496.0 },
        { 4503599627370497.0, 4503599627370497.0 }, { -1e300, -1e300 },
    };
    for (auto [value, expected] : rounded)
        EXPECT_EQ(roundHalfAway(value), expected) << value;
    // NaN compares unequal even to itself, so it cannot go in the table.
    EXPECT_TRUE(std::isnan(roundHalfAway(std::nan(""))));
}

TEST(Numeric, ValReadsLikeBasic)
{
    // Blanks inside a number are skipped: "  -1 2.5e1x" reads as -12.5e1, which is -125, and stops
    // at the x.
    const std::pair<std::string_view, double> cases[] = {
        { " 12", 12 }, { "1.", 1 }, { "+1", 1 }, { ".5", 0.5 }, { "+.5", 0.5 }, { "1-", 1 }, { "-", 0 },
        { "", 0 }, { "abc", 0 }, { "2.6", 2.6 }, { "-3x", -3 }, { "  -1 2.5e1x", -125 }, { "1D2", 100 },
        { "1e", 1 }, { "1.2.3", 1.2 }, { "&HFFFF", -1 }, { "&h1f", 31 }, { "&O17", 15 },
    };
    for (auto [text, value] : cases)
        EXPECT_DOUBLE_EQ(basicVal(text), value) << text;
    EXPECT_GT(basicVal("1e400"), 1e300); // too large gives the largest value
    EXPECT_EQ(basicVal("1e-400"), 0);
    EXPECT_NEAR(basicVal("1e-310"), 1e-310, 1e-320); // below the normal range, kept
}

TEST(ElapsedTime, CrossesMidnightOnce)
{
    SessionRecord r {};
    r.clockStart = { 23, 59, 59, 90 };
    r.clockEnd = { 0, 0, 0, 10 };
    elapsedTime(r);
    EXPECT_EQ(r.elapsedMinutes, 1);
    // The fields are subtracted without borrowing: -5900 - 90 + 10 = -5980 hundredths. With the
    // one minute, 6000 hundredths, that leaves 20, or 0.2 seconds; elapsed is in minutes.
    EXPECT_EQ(r.elapsedHundredths, 100 * (0 - 59) - 90 + 10);
    EXPECT_NEAR(r.elapsed, 0.2 / 60, 1e-6);
    EXPECT_EQ(r.clockStartBytes.size(), 4u);
    EXPECT_EQ(r.clockStartBytes.at1(1), 23);
}

TEST(ElapsedTime, ReadingsCompareEqualWhenBothHundredthsAreZero)
{
    EXPECT_TRUE(clockReadingsEqual({ 1, 2, 3, 4 }, { 1, 2, 3, 4 }));
    // Hours, minutes and seconds differ here, yet two zero hundredths are enough for equality.
    EXPECT_TRUE(clockReadingsEqual({ 1, 2, 3, 0 }, { 5, 6, 7, 0 }));
    EXPECT_FALSE(clockReadingsEqual({ 1, 2, 3, 4 }, { 1, 2, 3, 5 }));
}

TEST(Delay, LastsCountTimesFactorIterationsAndLeavesEndValues)
{
    HeadlessContext h;
    h.record.speedFactor = 2;
    h.record.countN = 1000;
    std::int64_t before = h.backend.nowMicros();
    delay(h.c);
    EXPECT_EQ(h.backend.nowMicros() - before, 945000); // 2000 x 472.5 us
    // Both counters end one past their limits, 2 and 1000, as a finished counting loop leaves
    // them.
    EXPECT_EQ(h.record.delayOuter, 3);
    EXPECT_EQ(h.record.loopJ, 1001);

    // With a count of zero or less, no time passes and the marker values 77 and 78 must survive.
    for (int n : { 0, -5 }) {
        h.record.countN = static_cast<std::int16_t>(n);
        h.record.delayOuter = 77;
        h.record.loopJ = 78;
        before = h.backend.nowMicros();
        delay(h.c);
        EXPECT_EQ(h.backend.nowMicros(), before);
        EXPECT_EQ(h.record.delayOuter, 77);
        EXPECT_EQ(h.record.loopJ, 78);
    }
}

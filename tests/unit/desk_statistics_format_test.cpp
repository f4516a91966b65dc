// The statistics screens' pure pieces: sitting dates from their one-digit
// year codes, hours and minutes, and print-using pictures.
#include "common/learner_files/personal_record_format.h"
#include "common/learner_files/print_using.h"
#include "common/learner_files/statistics_format.h"

#include <gtest/gtest.h>

using desk::formatDateCode;
using desk::printUsing;

TEST(DeskStatisticsFormat, DateCodesOfTheFirstYears)
{
    EXPECT_EQ(formatDateCode(12 * 1000 + 19 * 10 + 0, 1985), "12-19-85");
    EXPECT_EQ(formatDateCode(1 * 1000 + 5 * 10 + 1, 1986), " 1-05-86");
    // Never before 1985: a digit past the newest sitting's year is a year
    // of the first decade.
    EXPECT_EQ(formatDateCode(1051, 1985), " 1-05-86");
}

// Every sitting of the ten years up to the newest one reads back as the
// date it was recorded on, in any decade.
TEST(DeskStatisticsFormat, DateCodesReadBackWithinTenYearsOfTheNewestSitting)
{
    struct Case {
        const char* date;
        int newestYear;
        const char* shown;
    };
    const Case cases[] = {
        { "12-19-1985", 1985, "12-19-85" },
        { "12-31-1994", 1994, "12-31-94" },
        { "01-01-1995", 1995, " 1-01-95" },
        { "01-01-2000", 2004, " 1-01-00" },
        { "06-15-2017", 2026, " 6-15-17" },
        { "12-20-2026", 2026, "12-20-26" },
        { "03-04-2020", 2026, " 3-04-20" },
        { "02-29-2024", 2027, " 2-29-24" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatDateCode(desk::dateCodeOf(c.date), c.newestYear), c.shown) << c.date;
}

TEST(DeskStatisticsFormat, YearOfTheLastSittingDate)
{
    EXPECT_EQ(desk::yearOfMmddyy("121985"), 1985);
    EXPECT_EQ(desk::yearOfMmddyy("122026"), 2026);
    EXPECT_EQ(desk::yearOfMmddyy("010100"), 2000);
    EXPECT_EQ(desk::yearOfMmddyy("      "), 0);
    EXPECT_EQ(desk::yearOfMmddyy("12-20-"), 0);
    EXPECT_EQ(desk::yearOfMmddyy(""), 0);
}

TEST(DeskStatisticsFormat, HoursAndMinutes)
{
    struct Case {
        float minutes;
        int hours, rest;
    };
    const Case cases[] = { { 0, 0, 0 }, { 59.6f, 0, 60 }, { 119.6f, 1, 60 }, { 135.2f, 2, 15 }, { 60, 1, 0 } };
    for (const Case& c : cases) {
        desk::HoursMinutes split = desk::splitMinutes(c.minutes);
        EXPECT_EQ(split.hours, c.hours) << c.minutes;
        EXPECT_EQ(split.minutes, c.rest) << c.minutes;
    }
}

TEST(DeskStatisticsFormat, PrintUsingPictures)
{
    EXPECT_EQ(printUsing("###.   ", { 14 }), " 14.   ");
    EXPECT_EQ(printUsing(" #### MIN     ", { 30 }), "   30 MIN     ");
    // The picture is used again for each further value.
    EXPECT_EQ(printUsing("### WPM  ", { 42, 7 }), " 42 WPM    7 WPM  ");
    EXPECT_EQ(printUsing("### %  ", { 100, 0 }), "100 %    0 %  ");
    EXPECT_EQ(printUsing("###", { -5 }), " -5");
    // Too wide for its positions: whole, after a "%".
    EXPECT_EQ(printUsing("###.   ", { 1234 }), "%1234.   ");
}

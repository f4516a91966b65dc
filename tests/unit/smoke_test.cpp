// The console grid and its text views.
#include "common/screen/console.h"

#include <gtest/gtest.h>

TEST(Console, PrintWrapsAtColumn80AndNumbersCarryBlanks)
{
    Console c;
    // Rows and columns count from 1: two characters fit here and the third goes to the next row.
    c.locate(2, 79);
    c.print("abc");
    EXPECT_EQ(c.charAt(2, 79), 'a');
    EXPECT_EQ(c.charAt(2, 80), 'b');
    EXPECT_EQ(c.charAt(3, 1), 'c');
    // The blank stands where a minus sign would; realText also drops the zero before the point.
    EXPECT_EQ(numberText(5), " 5");
    EXPECT_EQ(numberText(-12), "-12");
    EXPECT_EQ(realText(0.5), " .5");
    EXPECT_EQ(realText(-2.25), "-2.25");
    EXPECT_EQ(realText(40), " 40");
}

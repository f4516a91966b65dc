// The window-size request, when the former size is given back, and the
// notice of a window that stays too small.
#include "common/terminal/size_notice.h"
#include "common/terminal/window_size.h"

#include <gtest/gtest.h>

TEST(WindowSize, AsksOnlyForTheSidesThatAreShort)
{
    struct Case {
        int rows, columns;
        WindowSizeRequest request;
    };
    // A request holds the rows and columns to ask for, then the size the window had. Each side
    // asked for is the larger of the present one and the minimum of 25 rows or 80 columns: 20 by
    // 132 asks for 25 by 132, so a side that is long enough is not shrunk.
    const Case cases[] = {
        { 24, 80, { 25, 80, 24, 80 } },
        { 25, 79, { 25, 80, 25, 79 } },
        { 20, 132, { 25, 132, 20, 132 } },
        { 60, 40, { 60, 80, 60, 40 } },
        { 1, 1, { 25, 80, 1, 1 } },
        { 24, 65535, { 25, 65535, 24, 65535 } },
        { 65535, 79, { 65535, 80, 65535, 79 } },
    };
    for (const Case& k : cases) {
        WindowSizeRequest r = windowSize::requestFor(k.rows, k.columns);
        EXPECT_EQ(r, k.request) << k.rows << "x" << k.columns;
        EXPECT_TRUE(windowSize::consistent(r)) << k.rows << "x" << k.columns;
    }
    // Rows come before columns, as the terminal's resize sequence expects them.
    EXPECT_EQ(windowSize::sequence(25, 80), "\033[8;25;80t");
}

TEST(WindowSize, GivesBackOnlyTheSizeItAskedForAndGot)
{
    // Asked for 25 by 80 from a window of 24 by 80; the size is given back only while the window
    // still has exactly the size asked for.
    const WindowSizeRequest asked { 25, 80, 24, 80 };
    EXPECT_TRUE(windowSize::givesBack(asked, 25, 80));
    // The terminal refused, or the learner resized the window since.
    EXPECT_FALSE(windowSize::givesBack(asked, 24, 80));
    // Large enough, but not the size asked for, so the learner's own choice stands.
    EXPECT_FALSE(windowSize::givesBack(asked, 30, 100));
    // With an empty request nothing was asked for, so there is nothing to give back.
    EXPECT_FALSE(windowSize::givesBack({}, 25, 80));
}

TEST(SizeNotice, SaysTheSizeWhatIsNeededAndHow)
{
    // The cases cover singular and plural wording, one or both sides short, and the extra sentence
    // for a lesson. The resize command keeps a side that is long enough: 40 rows by 79 columns
    // gives 40 80, not 25 80.
    struct Case {
        int rows, columns;
        bool lesson;
        std::vector<std::string> lines;
    };
    const std::string needs = "QUILLDECK needs a terminal of at least 80 columns and 25 rows.";
    const Case cases[] = {
        { 24, 80, false,
            { needs, "This window has 80 columns and 24 rows.",
                "Make it one row taller: drag its edge, or press Ctrl+C and type resize -s 25 80 before starting again.",
                "Keys typed meanwhile are not taken." } },
        { 20, 70, true,
            { needs, "This window has 70 columns and 20 rows.",
                "Make it 5 rows taller and 10 columns wider: drag its edge, or press Ctrl+C and type resize -s 25 80 before "
                "starting again.",
                "Keys typed meanwhile are not taken. The lesson is paused until then." } },
        { 40, 79, false,
            { needs, "This window has 79 columns and 40 rows.",
                "Make it one column wider: drag its edge, or press Ctrl+C and type resize -s 40 80 before starting again.",
                "Keys typed meanwhile are not taken." } },
        { 1, 1, false,
            { needs, "This window has one column and one row.",
                "Make it 24 rows taller and 79 columns wider: drag its edge, or press Ctrl+C and type resize -s 25 80 before "
                "starting again.",
                "Keys typed meanwhile are not taken." } },
    };
    for (const Case& k : cases)
        EXPECT_EQ(sizeNotice(k.rows, k.columns, k.lesson), k.lines) << k.rows << "x" << k.columns;
}

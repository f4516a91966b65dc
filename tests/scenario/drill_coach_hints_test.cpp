// The finger and key hints drawn over the lesson picture, and the picture
// they leave behind when the position is left.
#include "tests/support/golden.h"
#include "tests/unit/drill_coach_fixture.h"

#include <gtest/gtest.h>

namespace {

using coachtest::CoachDrill;

struct HintPicture : CoachDrill {
    HintPicture()
    {
        drawLessonPicture(d.c);
        plain = renderScreen(con().buffer());
    }

    void expect(char ch)
    {
        d.expectedChar = static_cast<unsigned char>(ch);
        r().keyIndex = static_cast<std::int16_t>(static_cast<unsigned char>(ch) - 31);
    }
    void hint(char ch)
    {
        expect(ch);
        d.showFingerHint();
        d.showKeyHint();
    }
    void leave()
    {
        d.removeKeyHint();
        d.removeFingerHint();
    }
    char at(int row, int column) const { return static_cast<char>(platform.console.buffer().at(row, column).ch); }
    bool reverse(int row, int column) const
    {
        return rowAttributes(platform.console.buffer(), row)[static_cast<std::size_t>(column - 1)] == 'R';
    }

    std::string plain;
};

TEST(DrillCoachHints, HomeRowLetterRedrawsTheTipInPlaceAndLightsItsKey)
{
    HintPicture f;
    f.hint('f');
    EXPECT_SCREEN(f.con().buffer(), "drill_coach/hint_f");
    // Finger 4 stays on the home row: f between the corners on row 17.
    EXPECT_EQ(f.r().currentFinger, 4);
    EXPECT_EQ(f.r().fingerExtension[4], 3);
    EXPECT_EQ(f.at(17, 33), 'f');
    EXPECT_TRUE(f.reverse(17, 33));
    EXPECT_EQ(f.at(7, 32), 'f');
    EXPECT_TRUE(f.reverse(7, 32));

    f.leave();
    EXPECT_EQ(renderScreen(f.con().buffer()), f.plain);
    EXPECT_EQ(f.at(7, 32), 'F');
}

TEST(DrillCoachHints, DigitStretchesTheLittleFingerToRow15)
{
    HintPicture f;
    f.hint('1');
    EXPECT_SCREEN(f.con().buffer(), "drill_coach/hint_1");
    EXPECT_EQ(f.r().fingerExtension[1], 1);
    EXPECT_EQ(f.at(15, 21), '1');
    EXPECT_EQ(f.at(5, 18), '1');
    EXPECT_TRUE(f.reverse(5, 18));

    f.leave();
    EXPECT_EQ(renderScreen(f.con().buffer()), f.plain);
    EXPECT_EQ(f.r().fingerExtension[1], 3);
}

TEST(DrillCoachHints, BlankUsesTheThumbAndTheSpaceBarHalfBlocks)
{
    HintPicture f;
    f.hint(' ');
    EXPECT_SCREEN(f.con().buffer(), "drill_coach/hint_blank");
    EXPECT_EQ(static_cast<unsigned char>(f.at(19, 42)), 220);
    EXPECT_EQ(static_cast<unsigned char>(f.at(9, 39)), 223);
    EXPECT_EQ(f.r().currentFinger, 6);

    f.leave();
    EXPECT_EQ(renderScreen(f.con().buffer()), f.plain);
}

TEST(DrillCoachHints, AFingerOfTheOtherHandRetractsTheFirst)
{
    HintPicture f;
    f.hint('1');
    f.d.removeKeyHint();
    f.expect('p');
    f.d.showFingerHint();
    EXPECT_SCREEN(f.con().buffer(), "drill_coach/hint_other_hand");
    EXPECT_EQ(f.r().fingerExtension[1], 3);
    EXPECT_EQ(f.r().fingerExtension[10], 2);
    EXPECT_EQ(f.r().currentFinger, 10);

    f.d.removeFingerHint();
    EXPECT_EQ(renderScreen(f.con().buffer()), f.plain);
}

TEST(DrillCoachHints, BottomRowPullsTheFingerDownAndBack)
{
    HintPicture f;
    f.hint('z');
    EXPECT_EQ(f.r().fingerExtension[1], 4);
    EXPECT_EQ(f.text(17, 20, 3), "   ");
    EXPECT_EQ(f.at(18, 21), 'z');
    EXPECT_EQ(f.at(8, 21), 'z');
    f.leave();
    EXPECT_EQ(renderScreen(f.con().buffer()), f.plain);
}

TEST(DrillCoachHints, ShiftedCharacterLightsItsKeyAndPutsBackTheKeyCap)
{
    HintPicture f;
    f.hint('"');
    EXPECT_EQ(f.at(7, 60), '"');
    EXPECT_EQ(f.r().currentFinger, 10);
    f.leave();
    EXPECT_EQ(f.at(7, 60), '\'');
    EXPECT_EQ(renderScreen(f.con().buffer()), f.plain);
}

} // namespace

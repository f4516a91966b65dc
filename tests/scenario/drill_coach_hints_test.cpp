// The finger and key hints drawn over the lesson picture, and the picture
// they leave behind when the position is left.
#include "tests/support/golden.h"
#include "tests/unit/drill_coach_fixture.h"

#include <gtest/gtest.h>

namespace {

using coachtest::CoachDrill;

struct HintPicture : CoachDrill {
    explicit HintPicture(std::string_view layout = "Q")
        : CoachDrill(layout)
    {
        drawLessonPicture(d.context());
        plain = renderScreen(con().buffer());
    }

    void expect(char ch)
    {
        r().keyIndex = static_cast<std::int16_t>(static_cast<unsigned char>(ch) - 31);
    }
    void hint(char ch)
    {
        expect(ch);
        d.showFingerHint(static_cast<unsigned char>(ch));
        d.showKeyHint(static_cast<unsigned char>(ch));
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
    f.d.showFingerHint('p');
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

// The picture of each further layout with a hint that shows its fingering:
// Colemak's d, an index finger's reach on the home row; Colemak-DH's d,
// struck by the index finger in the angled bottom row (the position rule
// alone would give it to the middle finger); Workman's h under the middle
// finger.
TEST(DrillCoachHints, EachFurtherLayoutHintsTheFingerThatTypesTheKey)
{
    struct Case {
        const char* layout;
        char key;
        int finger;
        int keyRow, keyColumn; // where the key cap is lit
        const char* golden;
    };
    const Case cases[] = {
        { "C", 'd', 4, 7, 36, "drill_coach/hint_colemak_d" },
        { "H", 'd', 4, 8, 29, "drill_coach/hint_colemak_dh_d" },
        { "W", 'h', 3, 7, 28, "drill_coach/hint_workman_h" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        HintPicture f(c.layout);
        f.hint(c.key);
        EXPECT_EQ(f.r().currentFinger, c.finger);
        EXPECT_EQ(f.at(c.keyRow, c.keyColumn), c.key);
        EXPECT_TRUE(f.reverse(c.keyRow, c.keyColumn));
        EXPECT_SCREEN(f.con().buffer(), c.golden);
        f.leave();
        EXPECT_EQ(renderScreen(f.con().buffer()), f.plain);
    }
}

} // namespace

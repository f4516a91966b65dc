// The `board` program: the lesson picture of every layout, rebuilding the
// tables only for a new layout letter, and the routing by chain vector.
#include "common/record/starting_values.h"
#include "common/keyboard/key_positions.h"
#include "tests/support/golden.h"
#include "tests/support/runner.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

// What `desk` leaves before it starts a lesson, on top of coach's starting
// values that board reads.
void lessonRecord(SessionRecord& r, const char* letter)
{
    // Must come first, so that the values set below are the ones that stand.
    giveStartingValues(r);
    r.state = stages::lesson;
    r.keyboardLetter = letter;
    // Differs from keyboardLetter, which makes the first run build the tables. Tests also read it
    // afterwards to see whether a build took place.
    r.builtKeyboardLetter = "";
    // 3 routes to the drawing and on to drill. The tests below change it to reach the other
    // routes.
    r.chainVector = 3;
    r.nextProgram = "drill";
    r.screenWidth = 80;
    r.screenWidthSelector = 0;
    r.spaceBarChar = 205;
    r.highlightForeground = 0;
    r.highlightBackground = 7;
    r.messageRow = 22;
}

// The record's bytes, tables and all.
using RecordBytes = std::array<unsigned char, sizeof(SessionRecord)>;

// Copies the whole record, so comparing two copies notices a change in any field without naming
// it. This needs SessionRecord to be trivially copyable.
RecordBytes bytesOf(const SessionRecord& r)
{
    RecordBytes bytes;
    std::memcpy(bytes.data(), &r, sizeof r);
    return bytes;
}

void expectHandOff(const Tutor& t, ProgramKind program)
{
    EXPECT_EQ(t.last.kind, TransferKind::HandOff);
    EXPECT_EQ(t.last.program, program);
}

} // namespace

TEST(Board, DrawsTheLessonPictureOfEachLayoutAndHandsOffToDrill)
{
    struct Case {
        const char* letter;
        const char* golden;
    };
    for (Case layout : { Case { "Q", "board/qwerty" }, Case { "D", "board/dvorak" }, Case { "C", "board/colemak" },
             Case { "H", "board/colemak_dh" }, Case { "W", "board/workman" } }) {
        SCOPED_TRACE(layout.letter);
        Tutor t;
        lessonRecord(t.record, layout.letter);
        // Puts old text on the screen, which has to be gone for the picture to match the golden
        // one.
        t.platform->console.locate(12, 5);
        t.platform->console.print("left over");
        t.run("board", 1);
        expectHandOff(t, ProgramKind::Drill);
        EXPECT_SCREEN(t.screen(), layout.golden);

        // Every key cap stands where the key position tables say.
        const SessionRecord& r = t.record;
        // Covers the printable ASCII characters except the blank. The space bar shows spaceBarChar
        // instead of a table character, so key index 1 is checked by itself after the loop.
        for (int c = 33; c <= 126; ++c) {
            int k = keyIndexOf(c);
            EXPECT_EQ(t.screen().at(r.keyboardTopRow + r.keyRow[k], r.keyColumn[k]).ch, r.charTable[c][3])
                << "character " << char(c);
        }
        EXPECT_EQ(t.screen().at(r.keyboardTopRow + r.keyRow[1], r.keyColumn[1]).ch, r.spaceBarChar);
    }
}

TEST(Board, ChainVector2GoesBackToDeskWithoutDrawingOrBuilding)
{
    Tutor t;
    lessonRecord(t.record, "D");
    t.record.chainVector = 2;
    t.platform->console.locate(12, 5);
    t.platform->console.print("left over");
    // Both snapshots are taken after the stray text is printed, so equality rules out clearing the
    // screen as well as drawing on it.
    ScreenBuffer before = t.screen();
    RecordBytes recordBefore = bytesOf(t.record);

    t.run("board", 1);

    expectHandOff(t, ProgramKind::Desk);
    EXPECT_EQ(t.screen(), before);
    EXPECT_TRUE(bytesOf(t.record) == recordBefore);
    EXPECT_EQ(t.record.builtKeyboardLetter, "");
}

TEST(Board, UnchangedLetterRedrawsButKeepsEveryTable)
{
    Tutor t;
    lessonRecord(t.record, "Q");
    t.run("board", 1);
    ScreenBuffer picture = t.screen();

    // A lesson left a finger stretched and the record as drill uses it.
    t.record.fingerExtension[4] = 1;
    t.record.currentFinger = 4;
    // This and the next two lines plant values that a rebuild would replace. The copy taken after
    // them must survive the second run byte for byte, while the screen must still equal the first
    // picture. The picture must therefore not pick up column 77 or the 'z'.
    t.record.keyColumn[keyIndexOf('a')] = 77; // a column 'a' is not at
    t.record.typedCharMap['q'] = 'x';
    t.record.charTable['a'][3] = 'z';
    RecordBytes tables = bytesOf(t.record);
    t.platform->console.locate(12, 5);
    t.platform->console.print("left over");

    t.run("board", 1);

    expectHandOff(t, ProgramKind::Drill);
    EXPECT_TRUE(bytesOf(t.record) == tables);
    EXPECT_EQ(t.screen(), picture);
}

TEST(Board, RebuildPutsEveryFingerAtRest)
{
    Tutor t;
    lessonRecord(t.record, "Q");
    t.run("board", 1);

    t.record.keyboardLetter = "D";
    // Moves the hand away from rest. The extensions become 1, 2, 3, 4, 0 and again 1, 2, 3, 4, 0,
    // so all fingers but 3 and 8 must change to reach the resting value 3.
    t.record.currentFinger = 9;
    for (int f = 1; f <= 10; ++f)
        t.record.fingerExtension[f] = static_cast<std::int16_t>(f % 5);
    t.run("board", 1);

    expectHandOff(t, ProgramKind::Drill);
    EXPECT_EQ(t.record.builtKeyboardLetter, "D");
    // On Dvorak the key that types q on QWERTY gives an apostrophe, so this entry shows that the
    // map was rebuilt for the new letter.
    EXPECT_EQ(t.record.typedCharMap['q'], '\'');
    EXPECT_EQ(t.record.currentFinger, 1);
    for (int f = 1; f <= 10; ++f)
        EXPECT_EQ(t.record.fingerExtension[f], 3) << "finger " << f;
    EXPECT_SCREEN(t.screen(), "board/dvorak");
}

TEST(Board, OtherChainVectorsPrintTheErrorLineAndEndWithoutHandOff)
{
    struct Case {
        int chainVector;
        const char* line;
    };
    // A number that is not negative is printed with a blank in the place of its sign, so 7 gives
    // "ERROR 7" and -3 gives "ERROR-3".
    const Case cases[] {
        { 0, "CHAIN VECTOR ERROR 0 drill" },
        { 7, "CHAIN VECTOR ERROR 7 drill" },
        { -3, "CHAIN VECTOR ERROR-3 drill" },
    };
    for (const Case& error : cases) {
        SCOPED_TRACE(error.chainVector);
        Tutor t;
        lessonRecord(t.record, "Q");
        t.record.chainVector = static_cast<std::int16_t>(error.chainVector);
        t.platform->console.locate(12, 5);

        t.run("board", 1);

        EXPECT_EQ(t.started, std::vector<std::string> { "board" });
        EXPECT_EQ(t.last.kind, TransferKind::EndProgram);
        EXPECT_EQ(t.last.exitCode, 1);
        EXPECT_EQ(t.last.message, error.line);
        // Printing starts at column 5, hence four blanks in front. For vector 0 the line has 26
        // characters, which makes 30 with the blanks, and 50 more fill the row.
        std::string shown = std::string(4, ' ') + error.line;
        EXPECT_EQ(t.row(12), shown + std::string(80 - shown.size(), ' '));
        EXPECT_EQ(t.screen().cursorRow, 13);
        EXPECT_EQ(t.screen().cursorColumn, 1);
        EXPECT_EQ(t.row(2), std::string(80, ' ')); // nothing drawn
    }
}

TEST(Board, DispatcherRestartsCoachOrEndsTheTutorBeforeRouting)
{
    // This record has had no lesson values set, and the dispatcher answers with a restart instead
    // of running the lesson.
    Tutor fresh;
    fresh.run("board", 1);
    EXPECT_EQ(fresh.last.kind, TransferKind::Restart);

    Tutor quit;
    lessonRecord(quit.record, "Q");
    quit.record.state = stages::mainMenu;
    // lessonRecord left chainVector at 3, which would lead to drill. Ending the tutor instead
    // shows that the abort is handled before the routing, and the unchanged built letter shows
    // that no tables were made.
    quit.record.abortFlag = 1;
    quit.record.keyCode = 9;
    quit.run("board", 1);
    EXPECT_EQ(quit.last.kind, TransferKind::EndTutor);
    EXPECT_EQ(quit.record.builtKeyboardLetter, "");
}

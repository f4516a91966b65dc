// A lesson through board and drill in the runner: the first line of a new
// learner, typing it right and wrong, the score board, quitting during a
// line, the viewers between lines, a Dvorak learner, and a word list that
// cannot be found.
#include "tests/scenario/drill_scenario.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace drilltest;

// A lesson tutor with the first line's keys scripted up to `line` typed.
std::unique_ptr<Tutor> typingFirstLine(const Learner& learner, const std::string& line,
    std::int64_t gap = 300 * millisecond)
{
    auto t = lessonTutor(learner);
    answerGoalAndStart(*t);
    typeText(*t, line, gap);
    return t;
}

std::string attributes(const Tutor& t, int row) { return rowAttributes(t.screen(), row); }

TEST(DrillLesson, NewQwertyBeginnerGetsAFourteenLetterLineOfTheFirstLetters)
{
    auto t = lessonTutor({});
    answerGoalAndStart(*t);
    runLesson(*t);
    ASSERT_TRUE(t->scenarioEnded);
    EXPECT_EQ((std::vector<std::string> { "coach", "board", "drill" }), t->started);
    std::string line = shownLine(*t);
    ASSERT_EQ(line.size(), 14u);
    EXPECT_EQ(line[0], 'j');
    EXPECT_EQ(line[4], ' ');
    EXPECT_EQ(line[9], ' ');
    EXPECT_EQ(line.find_first_not_of("jfak "), std::string::npos) << line;
    EXPECT_EQ(t->record.drillSet.str(), "jfak \r");
    EXPECT_EQ(t->record.drillPhase, 1);
    EXPECT_EQ(t->record.lineChars, 14);
    EXPECT_SCREEN(t->screen(), "drill/first_line");
}

TEST(DrillLesson, ALineTypedRightShowsTheScoreBoard)
{
    std::string line = firstLine({});
    auto t = typingFirstLine({}, line);
    runLesson(*t);
    const SessionRecord& r = t->record;
    // 14 characters, 13 timed intervals of 0.3 s: 14 / 5 / 0.065 = 43.
    EXPECT_EQ(r.lineSpeed, 43);
    EXPECT_EQ(r.lineErrors, 0);
    EXPECT_EQ(r.lessonBestAccuracyLetters, 100);
    EXPECT_EQ(r.lessonBestSpeedLetters, 43);
    EXPECT_EQ(r.bestAccuracy, 100);
    EXPECT_NEAR(r.sittingTypingMinutes, 0.065f, 1e-4);
    EXPECT_FLOAT_EQ(r.phaseStats[0][3], 14.0f);
    // Every position in normal colour; the "_" gone after the last key.
    EXPECT_EQ(rowText(t->screen(), 13).substr(11, 15), ">" + line);
    EXPECT_EQ(attributes(*t, 13).substr(12, 14), std::string(14, '.'));
    EXPECT_SCREEN(t->screen(), "drill/line_result");
}

TEST(DrillLesson, WrongKeysInPhaseOneHoldThePosition)
{
    std::string line = firstLine({});
    char wrong = line[0] == 'k' ? 'j' : 'k';
    auto t = lessonTutor({});
    answerGoalAndStart(*t);
    t->backend.type(std::string(3, wrong), 300 * millisecond);
    typeText(*t, line.substr(0, 1));
    runLesson(*t);
    // Three wrong keys, then the right one: one advance.
    EXPECT_EQ(t->record.lineErrors, 3);
    EXPECT_EQ(rowText(t->screen(), 13).substr(11, 3), std::string(">") + line[0] + "_");
    EXPECT_EQ(attributes(*t, 13)[12], '.');

    // The whole line: the errors are scored against its first letter.
    auto whole = lessonTutor({});
    answerGoalAndStart(*whole);
    whole->backend.type(std::string(3, wrong), 300 * millisecond);
    typeText(*whole, line);
    runLesson(*whole);
    const SessionRecord& r = whole->record;
    EXPECT_EQ(r.lineErrors, 3);
    EXPECT_FLOAT_EQ(r.phaseStats[0][2], 3.0f);
    EXPECT_EQ(r.lessonBestAccuracyLetters, 79); // 1100 / 14
    EXPECT_NE(whole->row(19).find(" Words Per Minute with 3 Errors"), std::string::npos);
}

TEST(DrillLesson, ABurstOf500KeysLosesNone)
{
    std::string line = firstLine({});
    auto t = lessonTutor({});
    answerGoalAndStart(*t);
    t->backend.type(std::string(486, 'z'), 300 * millisecond);
    t->backend.type(line, 0);
    runLesson(*t);
    EXPECT_EQ(t->backend.pendingKeys(), 0u);
    EXPECT_EQ(t->record.lineErrors, 486);
    EXPECT_EQ(rowText(t->screen(), 13).substr(12, 14), line);
    EXPECT_NE(t->row(19).find(" Words Per Minute with 486 Errors"), std::string::npos);
}

TEST(DrillLesson, AWrongKeyIsShownInReverseUntilTheRightOne)
{
    std::string line = firstLine({});
    auto t = lessonTutor({});
    answerGoalAndStart(*t);
    typeText(*t, line.substr(0, 1));
    t->backend.type("\x01", 300 * millisecond); // a control character
    runLesson(*t);
    EXPECT_EQ(rowText(t->screen(), 13).substr(11, 3), std::string(">") + line[0] + " ");
    EXPECT_EQ(attributes(*t, 13).substr(12, 2), ".R");
    EXPECT_EQ(t->record.lineErrors, 1);
}

TEST(DrillLesson, EscapeDuringALineAnsweredNoDropsTheLine)
{
    std::string line = firstLine({});
    auto t = lessonTutor({});
    answerGoalAndStart(*t);
    typeText(*t, line.substr(0, 3));
    t->backend.key(keys::esc, 300 * millisecond);
    t->backend.type("n\r", 300 * millisecond);
    runLesson(*t);
    const SessionRecord& r = t->record;
    EXPECT_EQ(r.state, stages::lesson);
    EXPECT_FLOAT_EQ(r.phaseStats[0][3], 0.0f); // nothing scored
    EXPECT_FLOAT_EQ(r.sittingTypingMinutes, 0.0f);
    // The board was removed before the line: the prompt stands on row 14.
    EXPECT_EQ(t->row(14).substr(24, 30), " Press Space Bar to continue. ");
    EXPECT_EQ(attributes(*t, 14).substr(24, 30), std::string(30, 'R'));
    EXPECT_EQ(attributes(*t, 14).substr(0, 24), std::string(24, '.'));

    // The next key starts a new line.
    auto next = lessonTutor({});
    answerGoalAndStart(*next);
    typeText(*next, line.substr(0, 3));
    next->backend.key(keys::esc, 300 * millisecond);
    next->backend.type("n\r", 300 * millisecond);
    next->backend.type(" ", 2 * second);
    runLesson(*next);
    EXPECT_EQ(rowText(next->screen(), 13).substr(11, 2), ">_");
    EXPECT_EQ(shownLine(*next).size(), 14u);
}

TEST(DrillLesson, EscapeAnsweredYesEndsTheLessonWithItsResults)
{
    std::string line = firstLine({});
    auto t = typingFirstLine({}, line);
    t->backend.type(" ", 2 * second);
    t->backend.type(line.substr(0, 2), 300 * millisecond);
    t->backend.key(keys::esc, 300 * millisecond);
    t->backend.type("y\r", 300 * millisecond);
    runLesson(*t);
    ASSERT_FALSE(t->scenarioEnded);
    EXPECT_EQ(t->last.kind, TransferKind::HandOff);
    EXPECT_EQ(t->last.program, ProgramKind::Desk);
    const SessionRecord& r = t->record;
    EXPECT_EQ(r.state, stages::lessonLeft);
    EXPECT_EQ(r.keyCode, 9);
    EXPECT_EQ(r.abortFlag, 1);
    EXPECT_EQ(r.lessonBestAccuracyLetters, 100);
    EXPECT_EQ(r.lessonAverageAccuracyLetters, 100);
    EXPECT_EQ(r.lessonBestSpeedLetters, 43);
    EXPECT_EQ(r.lessonAverageSpeedLetters, 43);
    EXPECT_NEAR(r.sittingTypingMinutes, 0.065f, 1e-4); // the dropped line adds nothing
    // The ranking of the letters typed (the four of the set).
    EXPECT_EQ(r.fastestLetters.size() + r.slowestLetters.size(), 4u);
    EXPECT_NE(t->row(14).find(" Updating your records ... Please "), std::string::npos);
}

// The notice drill draws over the score board as a quit is confirmed is
// shown before the hand-off, not only kept in the screen handed on.
TEST(DrillLesson, TheUpdatingNoticeOnTheScoreBoardReachesTheTerminal)
{
    std::string line = firstLine({});
    auto t = typingFirstLine({}, line);
    t->backend.key(keys::esc, 2 * second);
    t->backend.type("y\r", 300 * millisecond);
    runLesson(*t);
    ASSERT_EQ(t->last.kind, TransferKind::HandOff);
    EXPECT_EQ(rowText(t->screen(), 22).substr(18, 33), "Updating your records ... Please ");
    EXPECT_EQ(rowText(t->backend.lastPresented(), 22), rowText(t->screen(), 22));
}

TEST(DrillLesson, AnIgnoredSpecialKeyDuringALineLeavesItGoing)
{
    std::string line = firstLine({});
    auto t = lessonTutor({});
    answerGoalAndStart(*t);
    typeText(*t, line.substr(0, 5));
    t->backend.key(keys::f(3), 300 * millisecond);
    typeText(*t, line.substr(5));
    runLesson(*t);
    const SessionRecord& r = t->record;
    EXPECT_EQ(r.lineErrors, 0);
    EXPECT_FLOAT_EQ(r.phaseStats[0][3], 14.0f); // scored
    EXPECT_EQ(r.lineSpeed, 40); // 14 characters in 4.2 s: the F3 only waited
}

TEST(DrillLesson, HelpAndInstructionsBetweenLinesRedrawTheLessonScreen)
{
    std::string line = firstLine({});
    struct Case {
        const char* name;
        RawKey open, close;
    };
    for (const Case& k : { Case { "help", keys::f(1), keys::f(1) }, Case { "instructions", keys::f(2), keys::f(10) } }) {
        SCOPED_TRACE(k.name);
        auto t = typingFirstLine({}, line);
        t->backend.key(k.open, 2 * second);
        t->backend.key(k.close, 2 * second);
        runLesson(*t);
        EXPECT_SCREEN(t->screen(), "drill/line_result_redrawn");
    }
}

TEST(DrillLesson, HelpDuringALineDropsItAndRedrawsWithTheHands)
{
    std::string line = firstLine({});
    auto t = lessonTutor({});
    answerGoalAndStart(*t);
    typeText(*t, line.substr(0, 2));
    t->backend.key(keys::f(1), 300 * millisecond);
    t->backend.key(keys::f(1), 2 * second);
    runLesson(*t);
    EXPECT_FLOAT_EQ(t->record.phaseStats[0][3], 0.0f);
    EXPECT_EQ(t->row(2).substr(35, 9), "QUILLDECK");
    EXPECT_EQ(t->row(17).find("┌─┐ ┌─┐ ┌─┐ ┌─┐"), 19u);
    EXPECT_EQ(t->row(14).substr(24, 30), " Press Space Bar to continue. ");
    EXPECT_EQ(t->row(25).substr(0, 7), "F1 Help");
}

// The manual's page field times out after 20 idle minutes; the lesson
// still ends as a lesson, so desk records it.
TEST(DrillLesson, TheManualLeftIdleDoesNotLoseTheLesson)
{
    std::string line = firstLine({});
    auto t = typingFirstLine({}, line);
    t->backend.key(keys::f(2), 2 * second);
    t->backend.key(keys::f(10), 21LL * 60 * second);
    t->backend.key(keys::esc, 2 * second);
    t->backend.type("y\r", 300 * millisecond);
    runLesson(*t);
    ASSERT_FALSE(t->scenarioEnded);
    EXPECT_EQ(t->last.program, ProgramKind::Desk);
    EXPECT_EQ(t->record.state, stages::lessonLeft);
    EXPECT_EQ(t->record.lessonBestSpeedLetters, 43);
}

TEST(DrillLesson, IntermediateFirstSittingTypesWordsWithAShrinkingBar)
{
    Learner intermediate { 'Q', 2, 0 };
    std::string line = firstLine(intermediate);
    ASSERT_GE(line.size(), 3u);
    EXPECT_LE(line.size(), 14u); // a new learner's lines are 15 wide
    char wrong = line[1] == 'q' ? 'z' : 'q';

    auto t = lessonTutor(intermediate);
    answerGoalAndStart(*t);
    typeText(*t, std::string(1, line[0]) + wrong);
    runLesson(*t);
    const SessionRecord& r = t->record;
    EXPECT_EQ(r.drillPhase, 3);
    EXPECT_EQ(r.wordRangeHigh, 26);
    // The wrong key is shown in bright and accepted: the "_" moved on.
    EXPECT_EQ(rowText(t->screen(), 13).substr(11, 4), std::string(">") + line[0] + wrong + "_");
    EXPECT_EQ(attributes(*t, 13).substr(12, 2), ".B");
    EXPECT_EQ(r.lineErrors, 1);
    // The bar under the line lost one block for each key.
    std::string bar = rowText(t->screen(), 24);
    EXPECT_EQ(bar.substr(12, line.size()), "  " + std::string(line.size() - 2, static_cast<char>(223)));
    EXPECT_EQ(bar.find_first_not_of(' ', 12 + line.size()), std::string::npos);
}

TEST(DrillLesson, AdvancedFirstSittingHasEveryLetterLearnedAndFullLines)
{
    Learner advanced { 'Q', 3, 0 };
    auto t = lessonTutor(advanced);
    answerGoalAndStart(*t);
    runLesson(*t);
    const SessionRecord& r = t->record;
    EXPECT_EQ(r.drillPhase, 3);
    EXPECT_EQ(r.letterOrder[1].str(), "");
    EXPECT_EQ(r.letterOrder[2].str(), qwertyOrder);
    EXPECT_EQ(r.lineLength, 56);
    EXPECT_GE(shownLine(*t).size(), 50u);
    EXPECT_EQ(t->row(14).find(" Stressing Speed--keep going "), 25u);

    // In the second sitting the lists are left as they are.
    auto second = lessonTutor({ 'Q', 3, 1 });
    answerGoalAndStart(*second);
    runLesson(*second);
    EXPECT_EQ(second->record.letterOrder[1].str(), qwertyOrder);
    EXPECT_EQ(second->record.drillPhase, 3);
}

TEST(DrillLesson, ADvorakLearnersKeysPassThroughTheTranslationTable)
{
    Learner dvorak { 'D', 1, 0 };
    std::string line = firstLine(dvorak);
    ASSERT_EQ(line.size(), 14u);
    EXPECT_EQ(line[0], 'h');
    EXPECT_EQ(line.find_first_not_of("husa "), std::string::npos) << line;

    // The keys a QWERTY keyboard sends for the Dvorak letters of the line.
    auto probe = lessonTutor(dvorak);
    runLesson(*probe);
    std::string pressed;
    for (char ch : line) {
        int key = 0;
        for (int q = 0; q < 128; ++q)
            if (probe->record.typedCharMap[q] == ch)
                key = q;
        ASSERT_NE(key, 0) << ch;
        pressed += static_cast<char>(key);
    }
    EXPECT_NE(pressed, line);
    auto t = typingFirstLine(dvorak, pressed);
    runLesson(*t);
    EXPECT_EQ(t->record.lineErrors, 0);
    EXPECT_EQ(rowText(t->screen(), 13).substr(12, 14), line);

    // The letter itself, on its QWERTY key, is another letter of Dvorak.
    auto untranslated = lessonTutor(dvorak);
    answerGoalAndStart(*untranslated);
    typeText(*untranslated, "h");
    runLesson(*untranslated);
    EXPECT_EQ(untranslated->record.lineErrors, 1);
    EXPECT_EQ(rowText(untranslated->screen(), 13)[12], 'd');
}

TEST(DrillLesson, AWordListMissingFromEveryDriveIsReportedAndSearchedAgain)
{
    auto t = lessonTutor({}, [](Tutor& tutor) {
        tutor.dataDir = tutor.home / "empty";
        std::filesystem::create_directories(tutor.dataDir);
        tutor.remountDrives();
    });
    runLesson(*t);
    ASSERT_TRUE(t->scenarioEnded);
    EXPECT_EQ(t->row(12), std::string(23, ' ') + "Problem 7. Can't find WORDLSTQ.TXT" + std::string(23, ' '));
    EXPECT_EQ(t->row(13).substr(0, 30), std::string(23, ' ') + "  file.");
    EXPECT_EQ(t->record.dataDrive.str(), "");

    // A key searches again (and finds nothing again); ESC and yes end the
    // lesson for desk.
    auto again = lessonTutor({}, [](Tutor& tutor) {
        tutor.dataDir = tutor.home / "empty";
        std::filesystem::create_directories(tutor.dataDir);
        tutor.remountDrives();
    });
    again->backend.type("x");
    again->backend.key(keys::esc);
    again->backend.type("y\r");
    runLesson(*again);
    EXPECT_EQ(again->last.program, ProgramKind::Desk);
    EXPECT_EQ(again->record.state, stages::lessonLeft);
    EXPECT_NE(again->row(12).find("Problem 7."), std::string::npos);
}

TEST(DrillLesson, AWordListOnDriveCIsFoundThereAndKept)
{
    auto t = lessonTutor({}, [](Tutor& tutor) {
        tutor.drive[2] = tutor.home / "c";
        std::filesystem::create_directories(tutor.drive[2]);
        std::filesystem::copy_file(tutor.dataDir / "WORDLSTQ.TXT", tutor.drive[2] / "WORDLSTQ.TXT");
        tutor.dataDir = tutor.home / "empty";
        std::filesystem::create_directories(tutor.dataDir);
        tutor.remountDrives();
    });
    answerGoalAndStart(*t);
    runLesson(*t);
    EXPECT_EQ(t->record.dataDrive.str(), "c:");
    EXPECT_EQ(shownLine(*t).size(), 14u);
}

} // namespace

// The lesson driver: the set-up of a lesson, the loop over series and
// lines, the key wait between lines with its function keys, the redraw of
// the lesson screen after a viewer, and leaving the lesson.
#include "drill/drill.h"

#include "common/record/key_codes.h"
#include "common/dialogues/key_line.h"
#include "common/routines/delay.h"
#include "common/viewers/help_viewer.h"
#include "common/viewers/instruction_viewer.h"
#include "common/routines/key_readers.h"
#include "common/keyboard/keyboard_geometry.h"
#include "common/keyboard/keyboard_picture.h"
#include "common/dialogues/message_line.h"
#include "common/text/numeric.h"
#include "common/dialogues/prompts.h"
#include "common/dialogues/quit_dialogue.h"
#include "drill/line_builder.h"

#include <string_view>
#include <utility>

namespace drill {

namespace {

constexpr int lessonScreenId = 9;
constexpr int lessonLineRow = 12;
constexpr int lessonMessageRow = 14;
constexpr int lessonBottomRow = 15;
constexpr int barRow = 24;

constexpr std::string_view functionKeyText =
    "F1 Help             F2 Instructions            ESC Quit                        ";

} // namespace

void Drill::lessonSetUp()
{
    SessionRecord& r = c.r;
    lineWidth = static_cast<std::int16_t>(computeKeyboardGeometry(r).frameInnerWidth);
    r.screenId = lessonScreenId;
    helpPosition = 3;
    r.messageRow = lessonMessageRow;
    r.bottomRow = lessonBottomRow;

    model_.beginLesson();

    std::string time = c.p.timeText();
    c.p.random.seed(static_cast<std::int32_t>(basicVal(std::string_view(time).substr(time.size() - 2))));

    r.typeColumn = static_cast<std::int16_t>(r.keyboardLeftColumn + 1);
    computeLineWidths();
    functionKeyLine();
    r.sittingTypingMinutes = 0.0f;
    nextMark = 5;
    lastMark = 0;
    headingText.clear();
    r.lineRow = lessonLineRow;

    practiceSetUp();
    if (r.abortFlag == 1)
        return;
    // A practice text needs no word list.
    if (!practising()) {
        loadWordList();
        if (r.abortFlag == 1)
            return;
    }

    model_.startCourse();

    if (practising() || testing()) {
        // Neither changes what the learner has learned.
        practiceLessonValues();
    } else if (r.sessionCount <= 1 && r.userLevel == 3) {
        r.drillPhase = 3;
        r.wordRangeHigh = 26;
        r.wordRangeLow = 4;
        model_.setSeries(10);
        r.lineLength = fullWidth;
        letterLineWidth = groupedWidth;
        if (r.sessionCount <= 0) {
            r.letterOrder[2] += r.letterOrder[1].view();
            r.letterOrder[1] = "";
        }
    }
    if (!practising() && !testing() && r.sessionCount <= 1 && r.userLevel == 2) {
        r.drillPhase = 3;
        r.wordRangeHigh = 26;
        r.wordRangeLow = 4;
        model_.setSeries(5);
    }
    r.lineSpeed = 0;
    if (r.paceMode != 1 && r.paceMode != 2)
        r.paceMode = 1;

    drawScoreBoard();
    boardShowsLesson = false;
    showScores();
    speedGoalDialogue();
}

void Drill::lessonLoop()
{
    SessionRecord& r = c.r;
    Console& con = c.con();
    LoopStep step = LoopStep::SeriesStart;
    for (;;) {
        switch (step) {
        case LoopStep::SeriesStart:
            if (r.abortFlag == 1)
                return;
            r.typeColumn = static_cast<std::int16_t>(r.keyboardLeftColumn + 1);
            phaseMessage();
            step = LoopStep::Wait;
            continue;
        case LoopStep::NextLine:
            restMessage();
            step = LoopStep::Wait;
            continue;
        case LoopStep::Wait:
            if (textEnded()) {
                endOfText();
                return;
            }
            pressSpaceBar();
            step = LoopStep::Key;
            continue;
        case LoopStep::Dispatcher:
            return;
        case LoopStep::Key:
        case LoopStep::Line:
            break;
        }

        if (step == LoopStep::Key) {
            flushKeys(c);
            waitForKey();
            if (r.abortFlag == 1)
                return;
            removeScoreBoard();
        }
        clearRow(c, r.lineRow + 2);
        con.locate(r.lineRow + 2, 1);
        con.spaces(fnCenter(static_cast<int>(headingText.size()), r.screenWidth));
        setReverseColour(c);
        con.print(headingText);
        setNormalColour(c);

        if (practising())
            buildTextLine();
        else if (r.drillPhase == 3)
            buildWordLine();
        else
            buildLetterLine();
        if (r.abortFlag == 1)
            return;
        showLine();
        typeLine();
        if (testTimeUp) {
            scoreTestLine();
            finishTest();
            return;
        }

        if (r.keyCode != keyCodes::none) {
            // A special key ended the line (or came while it was shown):
            // the line is dropped unscored. A viewer it opened may leave
            // the quit key (Ctrl+C there).
            if (r.keyCode != keyCodes::esc && r.keyCode != keyCodes::f7)
                viewAndRedraw();
            switch (r.keyCode) {
            case keyCodes::esc:
            case keyCodes::f7:
                clearRow(c, barRow);
                clearRow(c, r.lineRow + 2);
                runQuitDialogue();
                if (r.abortFlag == 1)
                    return;
                r.keyCode = keyCodes::none;
                r.abortFlag = 0;
                // A test goes on once it has begun.
                step = testDeadline ? LoopStep::Line : c.scoreBoardShown ? LoopStep::Wait : LoopStep::NextLine;
                continue;
            default:
                break;
            }
            r.keyCode = keyCodes::none;
            r.abortFlag = 0;
            // A test goes on once it has begun.
            step = testDeadline ? LoopStep::Line : LoopStep::Key;
            continue;
        }

        if (testing()) {
            scoreTestLine();
            step = LoopStep::Line;
            continue;
        }
        if (!scoreLine().counted()) {
            r.keyCode = keyCodes::none;
            r.abortFlag = 0;
            step = c.scoreBoardShown ? LoopStep::Wait : LoopStep::NextLine;
            continue;
        }
        if (!practising())
            model_.updateProgress();
        boardShowsLesson = true;
        showScores();
        // Written while the learner reads the board: the board is sent to
        // the terminal first, so the disk's flush does not hold it back.
        c.p.present();
        writeJournal();
        if (r.abortFlag == 1)
            return;
        if (practising()) {
            // A text has no series: its lines follow one another to its end.
            textLineDone();
            sittingClock();
            step = LoopStep::NextLine;
            continue;
        }
        step = endOfLine();
    }
}

void Drill::waitForKey()
{
    SessionRecord& r = c.r;
    for (;;) {
        waitKey(c);
        if (r.keyCode == keyCodes::none)
            return;
        if (r.keyCode != keyCodes::esc && r.keyCode != keyCodes::f7) {
            viewAndRedraw();
            // A viewer left by Ctrl+C leaves the quit key; any other
            // waits for the next key.
            if (r.keyCode != keyCodes::f7)
                continue;
        }
        clearRow(c, barRow);
        clearRow(c, r.lineRow + 2);
        runQuitDialogue();
        return;
    }
}

void Drill::runQuitDialogue() { quitDialogue(c); }

void Drill::openHelp()
{
    c.helpTopic = helpPosition;
    showHelp(c);
}

void Drill::openInstructions() { showInstructions(c, ViewerCaller::screen); }

void Drill::viewAndRedraw()
{
    BoardPicture board = pictureOfBoard();
    // A field of the manual left idle gives its stage up for the main menu,
    // yet the manual and the lesson after it go on: the lesson keeps its
    // state, so that leaving it still records it.
    const std::int16_t state = c.r.state;
    if (c.r.keyCode == keyCodes::f1)
        openHelp();
    else if (c.r.keyCode == keyCodes::f2)
        openInstructions();
    c.r.state = state;
    redrawLessonScreen(board);
    // The viewer's key is spent; what it left does not end the lesson. A
    // viewer left by Ctrl+C leaves the quit key, so the lesson asks.
    c.r.keyCode = std::exchange(c.viewerLeftByCtrlC, false) ? keyCodes::f7 : keyCodes::none;
    c.r.abortFlag = 0;
}

// The board is given back as it stood, with its prompt if it showed one:
// drawn anew it would lose the COACH's words and show a result before the
// first line.
void Drill::redrawLessonScreen(const BoardPicture& board)
{
    SessionRecord& r = c.r;
    setNormalColour(c);
    c.con().cls();
    drawTitle(c);
    drawKeyboard(c);
    r.messageRow = lessonMessageRow;
    r.bottomRow = lessonBottomRow;
    if (c.scoreBoardShown)
        putBoardBack(board);
    else {
        drawHands(c);
        pressSpaceBar();
    }
    functionKeyLine();
}

void Drill::functionKeyLine()
{
    Console& con = c.con();
    drawKeyLine(c, functionKeyText, { { 1, "F1" }, { 21, "F2" }, { 48, "ESC" } });
    con.locate(25, 68);
}

Transfer Drill::leaveLesson()
{
    model_.rankLetters();
    if (!practising() && !testing())
        checkPromotion();
    if (c.endRequest)
        return *c.endRequest;
    return Transfer::handOff(ProgramKind::Desk);
}

} // namespace drill

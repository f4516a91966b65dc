// The score board: a double-lined box over the hands with the last line's
// result and remarks, best and average accuracy and speed, and the
// space-bar prompt; removing it draws the hands again.
#include "drill/drill.h"

#include "common/dialogues/message_line.h"
#include "common/text/numeric.h"
#include "common/dialogues/prompts.h"
#include "common/routines/delay.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace drill {

namespace {

// Draws the score board over rows 16 to 23 and fills it in separate steps: the frame first, then
// the line's result, the best and average figures and the prompt, each written at fixed places
// inside it. Drawing the frame blanks the earlier contents, so it has to come before the others.
// The scoreBoardShown flag, set on drawing and cleared on removal, decides where the prompt goes.
// The board's rows can also be saved and put back cell by cell.
constexpr int boardTopRow = 16;
constexpr int boardLeftColumn = 15;
constexpr int boardInnerWidth = 50;
// The value columns follow from the templates in boardRows: the inside starts at column 16 and the
// first "=" falls on column 33, so the value begins at 35 after one blank. A change to the
// templates must be matched here.
constexpr int bestColumn = 35;
constexpr int averageColumn = 56;
constexpr int accuracyRow = boardTopRow + 4;
constexpr int speedRow = boardTopRow + 5;
constexpr int promptRow = boardTopRow + 6;

// The inside of the six rows under the board's top border.
constexpr std::array<std::string_view, 6> boardRows = {
    "                                                  ",
    "                                                  ",
    "    SCORE:                                        ",
    " ACCURACY:  Best =            Average =           ",
    "    SPEED:  Best =            Average =           ",
    "                                                  ",
};

// A value through a picture of three digit places: "### %", "### WPM".
// A value of more digits is shown whole, widening the field.
std::string picture(int value, std::string_view unit)
{
    // Padding to three places keeps the units aligned and covers an older value: 7 gives "  7 %"
    // and 100 gives "100 %".
    char digits[16];
    std::snprintf(digits, sizeof digits, "%3d ", value);
    return digits + std::string(unit);
}

std::string repeated(const QStr& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece.view();
    return text;
}

} // namespace

// Callers draw the board again for new contents; the blank templates wipe the former result,
// remark and prompt.
void Drill::drawScoreBoard()
{
    SessionRecord& r = c.r;
    Console& con = c.con();
    c.scoreBoardShown = true;
    helpPosition = 4;
    setReverseColour(c);
    con.locate(boardTopRow, boardLeftColumn);
    con.print(r.doubleTopLeft.str() + repeated(r.doubleHorizontal, boardInnerWidth) + r.doubleTopRight.str());
    for (std::size_t i = 0; i < boardRows.size(); ++i) {
        con.locate(boardTopRow + 1 + static_cast<int>(i), boardLeftColumn);
        con.print(r.doubleVertical.str() + std::string(boardRows[i]) + r.doubleVertical.str());
    }
    con.locate(boardTopRow + 7, boardLeftColumn);
    con.print(r.doubleBottomLeft.str() + repeated(r.doubleHorizontal, boardInnerWidth) + r.doubleBottomRight.str());
    con.newLine();
    setNormalColour(c);
    // Row 24, just under the bottom border, is blanked for the board's full width of 52 columns.
    con.locate(24, boardLeftColumn);
    con.spaces(boardInnerWidth + 2);
}

// The model scores the line before anything is drawn, and the result goes back to the caller as
// well as to the screen.
LineResult Drill::scoreLine()
{
    const LineResult result = model_.scoreLine();
    showLineResult(result);
    return result;
}

void Drill::showLineResult(const LineResult& result)
{
    Console& con = c.con();
    drawScoreBoard();
    setReverseColour(c);
    con.locate(19, 27);
    con.printNumber(result.speed);
    con.print("Words Per Minute with");
    con.printNumber(result.errors);
    con.print(result.errors == 1 ? "Error" : "Errors");
    con.newLine();
    setNormalColour(c);
    // An implausible result gets its own remark and returns here, so it is never congratulated as
    // a new high.
    if (result.implausible) {
        setReverseColour(c);
        con.locate(18, 32);
        con.print(" You're Kidding! ");
        con.newLine();
        setNormalColour(c);
        return;
    }
    if (!result.congratulate())
        return;
    setReverseColour(c);
    con.locate(18, 27);
    con.print(" Congratulations! New High! ");
    setNormalColour(c);
    // Only the congratulation holds the program up, so that it can be seen before the caller goes
    // on.
    pauseUnits(c, 300);
}

// Writes only the four value fields, so the frame and its labels must already be drawn.
// boardShowsLesson chooses between the lesson's figures and the learner's recorded ones; callers
// set it before the call.
void Drill::showScores()
{
    SessionRecord& r = c.r;
    Console& con = c.con();
    Averages learner = model_.recordAverages();
    int bestAccuracy = boardShowsLesson ? r.lessonBestAccuracyLetters : learner.bestAccuracy;
    int averageAccuracy = boardShowsLesson ? r.lessonAverageAccuracyLetters : learner.averageAccuracy;
    int bestSpeed = boardShowsLesson ? r.lessonBestSpeedWords : learner.bestSpeed;
    int averageSpeed = boardShowsLesson ? r.lessonAverageSpeedWords : learner.averageSpeed;
    setReverseColour(c);
    con.locate(accuracyRow, bestColumn);
    con.print(picture(bestAccuracy, "%"));
    con.locate(accuracyRow, averageColumn);
    con.print(picture(averageAccuracy, "%"));
    con.locate(speedRow, bestColumn);
    con.print(picture(bestSpeed, "WPM"));
    con.locate(speedRow, averageColumn);
    con.print(picture(averageSpeed, "WPM"));
    setNormalColour(c);
}

// Shows the prompt without waiting; the caller reads the key. The colours are opposite in the two
// places so that the prompt stands out: normal on the reversed board, reversed on the message row.
void Drill::pressSpaceBar()
{
    SessionRecord& r = c.r;
    Console& con = c.con();
    constexpr std::string_view prompt = " Press Space Bar to continue. ";
    if (c.scoreBoardShown) {
        setNormalColour(c);
        // The prompt is 30 characters long, so starting at column 26 leaves 10 of the 50 inner
        // columns free on either side.
        con.locate(promptRow, boardLeftColumn + 11);
        con.print(prompt);
        return;
    }
    setNormalColour(c);
    // The whole row is cleared first, because the centred prompt would leave the ends of a longer
    // message standing.
    con.locate(r.messageRow, 1);
    clearToLineEnd(c);
    setReverseColour(c);
    con.locate(r.messageRow, fnCenter(static_cast<int>(prompt.size()), r.screenWidth));
    con.print(prompt);
    setNormalColour(c);
}

// Works downwards in three parts: the rows through handsTopRow are cleared, the six rows of the
// hands are drawn, and the two rows below them are cleared. Columns left of 15 are not touched.
void Drill::removeScoreBoard()
{
    SessionRecord& r = c.r;
    Console& con = c.con();
    c.scoreBoardShown = false;
    helpPosition = 3;
    setNormalColour(c);
    for (int row = boardTopRow; row <= r.handsTopRow; ++row) {
        con.locate(row, boardLeftColumn);
        clearToLineEnd(c);
    }
    for (int i = 1; i <= 6; ++i) {
        con.locate(r.handsTopRow + i, boardLeftColumn);
        // Blanks lead from column 15 up to the left hand: a hand at column 20 needs 5. A hand
        // starting further left than 15 gives 0 instead of a negative count.
        con.spaces(std::max(0, r.leftHandColumn - boardLeftColumn));
        con.print(r.leftHandLines[i]);
        // The gap between the hands is blanked on the way to the right hand.
        con.tab(r.rightHandColumn);
        con.print(r.rightHandLines[i]);
        clearToLineEnd(c);
    }
    for (int row = r.handsTopRow + 7; row <= r.handsTopRow + 8; ++row) {
        con.locate(row, boardLeftColumn);
        clearToLineEnd(c);
    }
}

// The board's rows are kept cell by cell: whatever was written into them
// (a result, a remark, the letters being learned, a question being
// answered) comes back as it stood.
Drill::BoardPicture Drill::pictureOfBoard() const
{
    BoardPicture board;
    const ScreenBuffer& screen = c.p.console.buffer();
    // Cells run row by row over the full screen width: index 0 is row 16, column 1, and index
    // screenColumns is row 17, column 1. putBoardBack must use the same order.
    for (std::size_t i = 0; i < board.size(); ++i)
        board[i] = screen.at(boardTopRow + static_cast<int>(i) / screenColumns, 1 + static_cast<int>(i) % screenColumns);
    return board;
}

// Restores the cells only; scoreBoardShown and helpPosition keep the values they have at the time.
void Drill::putBoardBack(const BoardPicture& board)
{
    ScreenBuffer& screen = c.con().buffer();
    for (std::size_t i = 0; i < board.size(); ++i)
        screen.at(boardTopRow + static_cast<int>(i) / screenColumns, 1 + static_cast<int>(i) % screenColumns) = board[i];
}

} // namespace drill

// The `drill` program object: the context it shares with the common
// routines, the lesson's screens, key capture, hints and dialogue flow, the
// line tables and word list, and the learning model (lesson_model.h) it
// calls for scoring, pace, progress and promotion.
// Routines live in files by topic:
//   drill_program.cpp     dispatcher and state table
//   lesson_driver.cpp     set-up, lesson loop, key wait, redraw, leaving
//   word_list.cpp         loading the word list
//   line_builder.cpp      drill sets, letter lines, word lines
//   keystroke_capture.cpp showing and typing a line
//   score_board.cpp       the score board and a line's result on it
//   coach_pacing.cpp      speed goal
//   hints.cpp             finger and key hints
//   promotion_board.cpp   the promotion shown at the end of a lesson
//   coaching_messages.cpp phase and rest messages, sitting clock
//   practice_lesson.cpp   a practice text and a timed test
#pragma once

#include "common/platform/program_context.h"
#include "common/platform/transfer.h"
#include "drill/lesson_model.h"
#include "drill/line_tables.h"
#include "drill/practice_text.h"
#include "drill/timed_test.h"
#include "drill/word_list.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct TestResult;

namespace drill {

// Code page 437's upper half block: the marks under a phase-3 line and the
// key hint on the space bar.
constexpr int upperHalfBlock = 223;

class Drill {
public:
    Drill(SessionRecord& record, Platform& platform);

    // The dispatcher: runs until a hand-off, a restart or the end.
    Transfer run();

    // What the lesson's parts work on: the shared context, the learning
    // model, the line tables and the word list.
    ProgramContext& context() { return c; }
    LessonModel& model() { return model_; }
    LineTables& lineTables() { return t; }
    const WordList& words() const { return wordList; }
    const std::string& wordListName() const { return wordFileName; }
    bool wordListFound() const { return wordFileFound; }

    // ---- The lesson's steps, each drawing what it does ---------------------
    void loadWordList();
    void showLine();
    void typeLine();
    // Scores the line just typed and shows its result on the score board.
    LineResult scoreLine();
    void showLineResult(const LineResult& result);
    // Decides after a scored line whether the series goes on (NextLine) or
    // a new one starts (SeriesStart); the sitting clock runs on.
    LoopStep endOfLine();
    // At the end of a lesson: the promotion it earns, shown on the board.
    void checkPromotion();
    // After a scored line: the session record as a confirmed quit would
    // leave it, written whole beside the learner's file.
    void writeJournal();

    // ---- The score board and the COACH's words on it -----------------------
    void drawScoreBoard();
    void phaseMessage();
    void restMessage();
    void showSpaced(std::string_view text);
    void sittingClock();
    void speedGoalDialogue();
    const std::string& heading() const { return headingText; }
    float speedGoal() const { return speedGoal_; }
    float minutesOfSitting() const { return minutesSinceStart; }
    // The five-minute mark to be announced (0 for none), and the next one.
    std::int16_t markToAnnounce() const { return lastMark; }
    std::int16_t nextMarkDue() const { return nextMark; }

    // ---- Finger and key hints for the character `ch` ----------------------
    void showFingerHint(int ch);
    void showKeyHint(int ch);
    void removeKeyHint();
    void removeFingerHint();

private:
    ProgramContext c;

    // ---- Lesson driver (drill_program.cpp, lesson_driver.cpp) ----------
    // A lesson: set-up and loop. A termination request during it ends the
    // lesson as a confirmed quit does.
    void lessonStage();
    void lessonSetUp();
    void lessonLoop();
    void waitForKey();
    // The score board's rows as the screen shows them: rows 16 to 23 and
    // row 24 under it, which the board blanks.
    static constexpr int boardPictureRows = 9;
    using BoardPicture = std::array<Cell, boardPictureRows * screenColumns>;
    // Draws the lesson screen again after a viewer; the board is put back
    // exactly as `board` holds it.
    void redrawLessonScreen(const BoardPicture& board);
    // The viewer keyCode asks for (F1 help, F2 instructions, none for any
    // other key), then the redraw.
    void viewAndRedraw();
    void functionKeyLine();
    Transfer leaveLesson();
    // Runs the quit dialogue; an end of the tutor it asks for is kept in
    // the context's endRequest and the stage is abandoned.
    void runQuitDialogue();
    // The help viewer at helpPosition and the instruction viewer.
    void openHelp();
    void openInstructions();

    // ---- Line generation (line_routines.cpp) -----------------------------
    void computeLineWidths();
    void buildDrillSet();
    void prepareDrillSet();
    void buildLetterLine();
    void buildWordLine();
    void clearLineTables();

    // ---- Keystroke capture (keystroke_capture.cpp) -----------------------
    // A special key ended the line: the hints on the screen are removed.
    void endLineEarly();

    // ---- Score board (score_board.cpp) -----------------------------------
    void showScores();
    void pressSpaceBar();
    void removeScoreBoard();
    BoardPicture pictureOfBoard() const;
    void putBoardBack(const BoardPicture& board);

    // ---- COACH: finger and key hints (hints.cpp) ---------------------------
    void drawFinger(int f, int h, std::string_view label);

    // ---- The lesson's journal (journal_writer.cpp) -------------------------
    std::int16_t journalLines = 0;

    // ---- A practice text and a timed test (practice_lesson.cpp) ------------
    // Reads the settings of the run and opens the text, naming the
    // characters the layout cannot type; abortFlag set when the text cannot
    // be read.
    void practiceSetUp();
    // The lesson values of a practice lesson: word lines of the full width.
    void practiceLessonValues();
    bool practising() const { return practice != nullptr; }
    bool testing() const { return testMinutes > 0; }
    // The next line of the text into the line tables; at the end of the
    // text (a test starts it again) the lesson ends.
    void buildTextLine();
    void textLineDone();
    bool textEnded() const;
    void endOfText();
    void scoreTestLine();
    void mergeLineTally(bool counted);
    void finishTest();
    std::optional<std::string> saveTestResult(const TestResult& result);
    void drawTestResult(const TestResult& result);

    std::unique_ptr<PracticeText> practice;
    std::optional<std::string> nextTextLine;
    std::string practiceName;
    int testMinutes = 0;
    TestTally tally;
    TestTally lineTally;
    // The end of a test, in the monotonic time that leaves out pauses; set
    // by the test's first key.
    std::optional<std::int64_t> testDeadline;
    bool testTimeUp = false;
    int typedPositions = 0;

    // ---- COACH: messages and the sitting clock (coaching_messages.cpp) -----
    void showPhaseMessage();
    // Blanks rows 17 and 18 inside the score board.
    void clearMessageRows();

    // ---- Lesson state --------------------------------------------------------
    bool boardShowsLesson = false;
    std::int16_t helpPosition = 3;
    std::string headingText;
    // The sitting clock's marks; a lesson starts with the first due at 5.
    std::int16_t nextMark = 5;
    std::int16_t lastMark = 0;
    float minutesSinceStart = 0.0f;

    // Line widths, set once per lesson.
    std::int16_t lineWidth = 56; // W, the inner width of the keyboard frame
    std::int16_t fullWidth = 0;
    std::int16_t groupedWidth = 0;
    std::int16_t letterLineWidth = 0;

    // Line tables and the word list.
    LineTables t;
    WordList wordList;
    std::string wordFileName;
    bool wordFileFound = false;

    // Keystroke capture: which hints are on the screen.
    bool fingerHintShown = false;
    bool keyHintShown = false;

    // COACH: speed goal and the key hint's place and character.
    float speedGoal_ = 0.0f;
    std::int16_t keyHintRow = 0;
    std::int16_t keyHintColumn = 0;
    int keyHintChar = 0;

    // The learning model, over the record and the line tables.
    LessonModel model_ { c.r, t, c.p.random };
};

} // namespace drill

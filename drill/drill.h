// The `drill` program object: the context it shares with the common
// routines, drill's own variables (lesson state, line tables, word list,
// score board, COACH state) and every routine of the lesson program.
// Routines live in files by topic:
//   drill_program.cpp     dispatcher and state table
//   lesson_driver.cpp     set-up, lesson loop, key wait, redraw, leaving
//   word_list.cpp         loading the word list
//   line_builder.cpp      drill sets, letter lines, word lines
//   keystroke_capture.cpp showing and typing a line
//   scoring.cpp           scoring a line, averages, ranking
//   score_board.cpp       the score board
//   coach_pacing.cpp      speed goal, pace mode, pace and hint delays
//   hints.cpp             finger and key hints
//   letter_progress.cpp   progress, series ends, cycles, promotion
//   coaching_messages.cpp phase and rest messages, sitting clock
//   practice_lesson.cpp   a practice text and a timed test
#pragma once

#include "common/platform/program_context.h"
#include "common/platform/transfer.h"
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

// Where the lesson loop goes on after a step.
enum class LoopStep {
    SeriesStart, // step 1: a new series, possibly in another phase
    NextLine,    // step 2: the rest message, then the wait
    Wait,        // step 3: the space-bar prompt
    Key,         // step 4: the key wait
    Dispatcher,  // abortFlag is set: back to the dispatcher
    Line,        // a timed test's next line, at once
};

class Drill {
public:
    Drill(SessionRecord& record, Platform& platform);

    // The dispatcher: runs until a hand-off, a restart or the end.
    Transfer run();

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

    // ---- Word list (word_list.cpp) -------------------------------------
    void loadWordList();

    // ---- Line generation (line_routines.cpp) -----------------------------
    void computeLineWidths();
    void buildDrillSet();
    void prepareDrillSet();
    void buildLetterLine();
    void buildWordLine();
    void clearLineTables();

    // ---- Keystroke capture (keystroke_capture.cpp) -----------------------
    void showLine();
    void typeLine();
    // A special key ended the line: the hints on the screen are removed.
    void endLineEarly();

    // ---- Scoring (scoring.cpp) -------------------------------------------
    void scoreLine();
    // The parts of scoring: the line's time and speed; whether it is too
    // implausible to count; its statistics and the lesson's values.
    void measureLine();
    bool lineImplausible() const;
    void recordLine();
    void showLineResult();
    void congratulate();
    // The learner's best and average accuracy and speed, as the board
    // shows them; stores averageAccuracy and averageSpeed.
    struct Averages {
        std::int16_t bestAccuracy = 0;
        std::int16_t averageAccuracy = 0;
        std::int16_t bestSpeed = 0;
        std::int16_t averageSpeed = 0;
    };
    Averages recordAverages();
    void rankLetters();
    // The ranking of the lesson in c.r, written into `into`.
    void rankLettersInto(SessionRecord& into) const;

    // ---- Score board (score_board.cpp) -----------------------------------
    void drawScoreBoard();
    void showScores();
    void pressSpaceBar();
    void removeScoreBoard();
    BoardPicture pictureOfBoard() const;
    void putBoardBack(const BoardPicture& board);

    // ---- COACH: speed goal and pacing (coach_pacing.cpp) -------------------
    void speedGoalDialogue();
    void choosePaceMode();
    void updatePace(int p);
    void setHintDelays(int p);

    // ---- COACH: finger and key hints (hints.cpp) ---------------------------
    void showFingerHint();
    void showKeyHint();
    void removeKeyHint();
    void removeFingerHint();
    void drawFinger(int f, int h, std::string_view label);

    // ---- COACH: letters learned, series, phases, promotion (letter_progress.cpp)
    void updateProgress();
    void moveLearnedLetters();
    // Decides after a scored line whether the series goes on (NextLine) or
    // a new one starts (SeriesStart).
    LoopStep endOfLine();
    // The two ways a series end chooses the next phase: words after letters
    // when the drill set reaches far enough, letters after words.
    LoopStep wordSwitch();
    LoopStep letterSwitch();
    void newCycle();
    void checkPromotion();
    // The level a promotion check would reach now (0 for none).
    std::int16_t promotedLevelNow() const;

    // ---- The lesson's journal (journal_writer.cpp) -------------------------
    // After a scored line: the session record as a confirmed quit would
    // leave it, written whole beside the learner's file.
    void writeJournal();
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
    void phaseMessage();
    void restMessage();
    void showPhaseMessage();
    void showSpaced(std::string_view text);
    void sittingClock();
    // Blanks rows 17 and 18 inside the score board.
    void clearMessageRows();

    // ---- Lesson state --------------------------------------------------------
    std::int16_t seriesLines = 0;
    std::int16_t seriesLength = 0;
    bool boardShowsLesson = false;
    std::int16_t helpPosition = 3;
    bool kiddingShown = false;
    bool newHighSpeed = false;
    bool newHighAccuracy = false;
    std::int16_t cyclesAtStart = 0;
    std::string headingText;
    std::int16_t nextMark = 0;
    std::int16_t lastMark = 0;
    float minutesSinceStart = 0.0f;

    // Lesson sums (scoring).
    float lessonWordMinutes = 0.0f;
    float lessonWordErrors = 0.0f;
    float lessonWordChars = 0.0f;
    float lessonLetterMinutes = 0.0f;
    float lessonLetterErrors = 0.0f;
    float lessonLetterChars = 0.0f;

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

    // Keystroke capture: the expected character of the current position
    // and which hints are on the screen.
    int expectedChar = 0;
    bool fingerHintShown = false;
    bool keyHintShown = false;

    // COACH: speed goal and hints.
    float speedGoal = 0.0f;
    std::int16_t keyHintRow = 0;
    std::int16_t keyHintColumn = 0;

    // COACH: the learning model.
    std::int16_t learnedInRound = 0;
    std::array<std::int16_t, 96> learnedList {}; // entries 1..95
    std::int16_t learnedCount = 0;
    std::string newLettersText;
    float speedFloor = 0.0f;
    std::int16_t wordMode = wordModePlain;
    std::int16_t firstCount = 2;
    std::int16_t targetSize = 4;
};

} // namespace drill

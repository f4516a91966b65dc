// The lesson's learning model: the sums of the lesson's letter and word
// lines, the scoring of a typed line, the learner's averages and the ranking
// of the characters, the pace behind the hints, each character's progress
// and the letters learned, the end of a series and the choice of the next
// phase, a new letter cycle, and the promotion check. It works on the
// session record, the line tables and the generator it is given, and draws
// nothing: the screens show what it returns.
//   lesson_model.cpp    set-up of a lesson and of its course
//   lesson_scoring.cpp  scoring a line, averages, ranking
//   lesson_pace.cpp     pace mode, pace values, hint delays
//   letter_progress.cpp progress, series ends, cycles, promotion
#pragma once

#include "common/platform/random.h"
#include "common/record/session_record.h"
#include "drill/line_tables.h"

#include <array>
#include <cstdint>
#include <string>

namespace drill {

// Where the lesson loop goes on after a step.
enum class LoopStep {
    SeriesStart, // step 1: a new series, possibly in another phase
    NextLine,    // step 2: the rest message, then the wait
    Wait,        // step 3: the space-bar prompt
    Key,         // step 4: the key wait
    Dispatcher,  // abortFlag is set: back to the dispatcher
    Line,        // a timed test's next line, at once
};

// What scoring a typed line came to: what the score board shows of it.
struct LineResult {
    float minutes = 0.0f;    // the line's time
    std::int16_t speed = 0;  // words per minute
    std::int16_t errors = 0; // wrong keys
    // Too fast or too wrong to have been typed: shown, but not counted.
    bool implausible = false;
    // The line's accuracy in per cent (0 for an implausible line).
    std::int16_t accuracy = 0;
    // A new best speed of the lesson's word lines, a new best accuracy of
    // its letter lines.
    bool newHighSpeed = false;
    bool newHighAccuracy = false;

    bool counted() const { return !implausible; }
    bool congratulate() const { return newHighSpeed || newHighAccuracy; }
};

// The learner's best and average accuracy and speed over every lesson, as
// the board shows them.
struct Averages {
    std::int16_t bestAccuracy = 0;
    std::int16_t averageAccuracy = 0;
    std::int16_t bestSpeed = 0;
    std::int16_t averageSpeed = 0;
};

class LessonModel {
public:
    LessonModel(SessionRecord& record, const LineTables& tables, Random& random);

    // ---- Set-up (lesson_model.cpp) ---------------------------------------
    // A new lesson: its best and average values in the record and its sums.
    void beginLesson();
    // The course's start: pace and hint delays from the machine's speed,
    // phase 1 with a set of two letters, nothing learned yet.
    void startCourse();
    // A series of `length` lines, `done` of them typed.
    void setSeries(std::int16_t length, std::int16_t done = 0);

    // ---- Scoring (lesson_scoring.cpp) -------------------------------------
    // Times the line just typed and, when it is plausible, adds it to the
    // statistics of its characters, its phase and the lesson.
    LineResult scoreLine();
    // Stores averageAccuracy and averageSpeed in the record.
    Averages recordAverages();
    void rankLetters();
    // The ranking of the lesson's record, written into `into`.
    void rankLettersInto(SessionRecord& into) const;

    // ---- Pace (lesson_pace.cpp) -------------------------------------------
    void choosePaceMode();
    void updatePace(int phase);
    void setHintDelays(int phase);

    // ---- Progress, series, cycles, promotion (letter_progress.cpp) --------
    void updateProgress();
    void moveLearnedLetters();
    // After a scored line: whether the series goes on (NextLine) or a new
    // one starts (SeriesStart), perhaps in another phase.
    LoopStep endOfLine();
    void newCycle();
    // The level a promotion check would reach now (0 for none).
    std::int16_t promotedLevelNow() const;
    // Stores the level the lesson's results promote to (0 for none) when a
    // cycle was completed; the level reached, 0 when there is none.
    std::int16_t checkPromotion();

    // The letters learned and moved on since they were last shown, taken.
    std::string takeNewLetters();

    std::int16_t seriesLines() const { return seriesLines_; }
    std::int16_t seriesLength() const { return seriesLength_; }
    std::int16_t learnedInRound() const { return learnedInRound_; }
    // The letters learned and not yet moved, in the order learned.
    std::string learnedLetters() const;
    const std::string& newLetters() const { return newLettersText_; }
    float speedFloor() const { return speedFloor_; }
    std::int16_t wordMode() const { return wordMode_; }
    std::int16_t firstCount() const { return firstCount_; }
    std::int16_t targetSize() const { return targetSize_; }

private:
    void recordLine(LineResult& result);
    LoopStep wordSwitch();
    LoopStep letterSwitch();

    SessionRecord& r_;
    const LineTables& t_;
    Random& random_;

    // The sums of the lesson's word lines and letter lines.
    float wordMinutes_ = 0.0f;
    float wordErrors_ = 0.0f;
    float wordChars_ = 0.0f;
    float letterMinutes_ = 0.0f;
    float letterErrors_ = 0.0f;
    float letterChars_ = 0.0f;

    std::int16_t seriesLines_ = 0;
    std::int16_t seriesLength_ = 0;
    std::int16_t cyclesAtStart_ = 0;
    // Whether the last scored line set a new best speed.
    bool newHighSpeed_ = false;

    std::int16_t learnedInRound_ = 0;
    std::array<std::int16_t, 96> learnedList_ {}; // entries 1..95
    std::int16_t learnedCount_ = 0;
    std::string newLettersText_;
    float speedFloor_ = 0.0f;
    std::int16_t wordMode_ = wordModePlain;
    std::int16_t firstCount_ = 2;
    std::int16_t targetSize_ = 4;
};

} // namespace drill

// The set-up of a lesson and of its course in the learning model.
#include "drill/lesson_model.h"

#include "common/text/numeric.h"

#include <utility>

namespace drill {

// Keeps references only, so the record, tables and generator must outlive the model.
LessonModel::LessonModel(SessionRecord& record, const LineTables& tables, Random& random)
    : r_(record)
    , t_(tables)
    , random_(random)
{
}

void LessonModel::beginLesson()
{
    SessionRecord& r = r_;
    // The record outlasts this object, so figures of an earlier lesson would otherwise carry over.
    r.lessonBestSpeedWords = r.lessonAverageSpeedWords = 0;
    r.lessonBestAccuracyLetters = r.lessonAverageAccuracyLetters = 0;
    r.lessonBestSpeedLetters = r.lessonAverageSpeedLetters = 0;
    r.lessonBestAccuracyWords = r.lessonAverageAccuracyWords = 0;
    r.lessonBestLineSpeed = 0;
    wordMinutes_ = wordErrors_ = wordChars_ = 0.0f;
    letterMinutes_ = letterErrors_ = letterChars_ = 0.0f;
}

// Sets the defaults of a course; lessonSetUp overrides phase, word range and series afterwards, so
// this must run first.
void LessonModel::startCourse()
{
    SessionRecord& r = r_;
    const int speedFactor = r.speedFactor;
    for (auto& mode : r.pace)
        for (int p = 0; p <= 3; ++p)
            mode[p] = clampInt16(70L * speedFactor);
    // Each delay doubles the one before: a speedFactor of 10 gives a base of 100, the finger hint
    // at 200 polls and the key hint at 400.
    r.hintBase = clampInt16(10L * speedFactor);
    r.fingerHintPolls = clampInt16(2L * r.hintBase);
    r.keyHintPolls = clampInt16(2L * r.fingerHintPolls);
    cyclesAtStart_ = r.cyclesCompleted;

    r.drillPhase = 1;
    firstCount_ = 2;
    targetSize_ = 4;
    // Caps Lock cannot be switched from a terminal.
    wordMode_ = wordModePlain;
    r.wordRangeHigh = 3;
    seriesLength_ = 2;
    seriesLines_ = 0;
    newHighSpeed_ = false;
    learnedInRound_ = 0;
    // A zero count is enough to empty learnedList_, since learnedLetters reads no further than the
    // count.
    learnedCount_ = 0;
    newLettersText_.clear();
    speedFloor_ = 0.0f;
}

void LessonModel::setSeries(std::int16_t length, std::int16_t done)
{
    seriesLength_ = length;
    seriesLines_ = done;
}

// Leaves the stored text empty, so the same letters are not handed out twice.
std::string LessonModel::takeNewLetters() { return std::exchange(newLettersText_, std::string()); }

std::string LessonModel::learnedLetters() const
{
    std::string letters;
    // Entries start at 1; a count of 0 yields an empty string.
    for (int i = 1; i <= learnedCount_; ++i)
        letters += static_cast<char>(learnedList_[static_cast<std::size_t>(i)]);
    return letters;
}

} // namespace drill

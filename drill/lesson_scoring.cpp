// Scoring a typed line: speed and accuracy, the implausible-line check, the
// per-character, per-phase and per-lesson statistics and the new highs; the
// learner's averages and the ranking of the characters from fastest to
// slowest.
#include "drill/lesson_model.h"

#include "common/routines/clock_functions.h"
#include "common/text/numeric.h"
#include "common/record/record_bounds.h"

#include <algorithm>
#include <vector>

namespace drill {

namespace {

// A line timed at zero or less (every key within one hundredth, or the
// clock set back) counts as one hundredth of a second, in minutes.
constexpr float shortestLineMinutes = 1.0f / 6000.0f;

// The personal record file holds a speed in one byte. A line faster than
// that was pasted or repeated by the keyboard, not typed.
constexpr int fastestTypedSpeed = 255;

// Speed in words per minute: characters / 5 / minutes, capped to 16 bits.
std::int16_t wordsPerMinute(float chars, float minutes) { return roundToInt16(chars / (minutes * 5.0f)); }

// Accuracy in per cent, capped to 16 bits.
std::int16_t accuracyPercent(float chars, float errors) { return roundToInt16((chars - errors) * 100.0f / chars); }

// Too many wrong keys for the speed, or faster than a record file holds.
bool lineImplausible(const SessionRecord& r)
{
    const int ph = std::clamp<int>(r.drillPhase - 1, 0, 2);
    const float phaseBest = r.phaseStats[ph][0];
    const bool tooManyErrors = r.lineErrors > 8
        && ((phaseBest > 0.0f && r.lineSpeed > phaseBest + 50.0f)
            || ((r.drillPhase == 1 || r.drillPhase == 2) && r.lineErrors > 3 * r.lineChars));
    return tooManyErrors || r.lineSpeed > fastestTypedSpeed;
}

} // namespace

LineResult LessonModel::scoreLine()
{
    SessionRecord& r = r_;
    r.typeColumn = static_cast<std::int16_t>(r.keyboardLeftColumn + 1);
    elapsedTime(r);
    if (!(r.elapsed > 0.0f))
        r.elapsed = shortestLineMinutes;
    r.sittingTypingMinutes += r.elapsed;
    r.lineSpeed = wordsPerMinute(r.lineChars, r.elapsed);

    LineResult result;
    result.minutes = r.elapsed;
    result.speed = r.lineSpeed;
    result.errors = r.lineErrors;
    result.implausible = lineImplausible(r);
    if (result.counted())
        recordLine(result);
    newHighSpeed_ = result.newHighSpeed;
    return result;
}

void LessonModel::recordLine(LineResult& result)
{
    SessionRecord& r = r_;
    const LineTables& t = t_;
    const int ph = std::clamp<int>(r.drillPhase - 1, 0, 2);
    const int m = std::clamp<int>(r.paceMode - 1, 0, 1);
    const float chars = std::max<float>(1.0f, r.lineChars);
    float& phaseBest = r.phaseStats[ph][0];

    float waited = 0.0f;
    for (int i = 1; i <= std::min<int>(r.distinctCount, LineTables::maxPositions); ++i) {
        const auto index = static_cast<std::size_t>(i);
        if (t.letterCount[index] == 0)
            continue;
        const int ch = std::clamp<int>(t.letterCode[index], 0, LineTables::codes - 1);
        r.charErrors[ch] += static_cast<float>(t.letterErrors[index]);
        r.charCount[m][ch] += static_cast<float>(t.letterCount[index]);
        r.charTime[m][ch] += t.letterTime[index];
        waited += t.letterTime[index];
    }

    r.phaseStats[ph][7] += r.elapsed;
    r.phaseStats[ph][2] += static_cast<float>(r.lineErrors);
    r.phaseStats[ph][3 + m] += static_cast<float>(r.lineChars);
    r.phaseStats[ph][5 + m] += waited;

    const std::int16_t a = std::max<std::int16_t>(0, accuracyPercent(chars, r.lineErrors));
    result.accuracy = a;
    if (r.lineSpeed > phaseBest)
        phaseBest = r.lineSpeed;
    if (a > r.phaseStats[ph][1])
        r.phaseStats[ph][1] = a;

    if (r.drillPhase == 3) {
        if (r.lessonBestSpeedWords < r.lineSpeed) {
            r.lessonBestSpeedWords = r.lineSpeed;
            result.newHighSpeed = true;
        }
        r.bestSpeed = std::max(r.bestSpeed, r.lineSpeed);
        r.lessonBestAccuracyWords = std::max(r.lessonBestAccuracyWords, a);
        wordMinutes_ += r.elapsed;
        wordErrors_ += static_cast<float>(r.lineErrors);
        wordChars_ += static_cast<float>(r.lineChars);
        r.lessonAverageSpeedWords = wordsPerMinute(wordChars_, wordMinutes_);
        r.lessonAverageAccuracyWords = accuracyPercent(wordChars_, wordErrors_);
    } else {
        if (r.lessonBestAccuracyLetters < a) {
            r.lessonBestAccuracyLetters = a;
            result.newHighAccuracy = true;
        }
        r.bestAccuracy = std::max(r.bestAccuracy, a);
        r.lessonBestSpeedLetters = std::max(r.lessonBestSpeedLetters, r.lineSpeed);
        letterMinutes_ += r.elapsed;
        letterErrors_ += static_cast<float>(r.lineErrors);
        letterChars_ += static_cast<float>(r.lineChars);
        r.lessonAverageSpeedLetters = wordsPerMinute(letterChars_, letterMinutes_);
        r.lessonAverageAccuracyLetters = accuracyPercent(letterChars_, letterErrors_);
    }
}

Averages LessonModel::recordAverages()
{
    SessionRecord& r = r_;
    const auto& s = r.phaseStats;
    Averages result;

    float letterChars = s[0][3] + s[0][4] + s[1][3] + s[1][4];
    std::int16_t accuracy = 0;
    if (letterChars > 0.0f)
        accuracy = std::max<std::int16_t>(0, roundToInt16((letterChars - s[1][2] - s[0][2]) * 100.0f / letterChars));
    r.averageAccuracy = accuracy;
    result.averageAccuracy = accuracy;
    result.bestAccuracy = roundToInt16(s[0][1] > s[1][1] ? s[0][1] : s[1][1]);

    float wordMinutes = s[2][7];
    std::int16_t speed = 0;
    if (wordMinutes > 0.0f)
        speed = std::max<std::int16_t>(0, roundToInt16((s[2][3] + s[2][4]) / (wordMinutes * 5.0f)));
    r.averageSpeed = speed;
    result.averageSpeed = speed;
    result.bestSpeed = roundToInt16(s[2][0]);
    return result;
}

void LessonModel::rankLetters() { rankLettersInto(r_); }

void LessonModel::rankLettersInto(SessionRecord& into) const
{
    const SessionRecord& r = r_;
    const auto& s = r.phaseStats;
    const int mode = s[0][4] + s[1][4] + s[2][4] > s[0][3] + s[1][3] + s[2][3] ? 1 : 0;

    std::array<float, LineTables::codes> score {};
    std::vector<int> list;
    for (int ch = firstRankedChar; ch <= lastRankedChar; ++ch) {
        if (r.charCount[mode][ch] <= 0.0f)
            continue;
        float typed = r.charCount[0][ch] + r.charCount[1][ch];
        float strokes = std::max(1.0f, r.charCount[mode][ch]);
        float errorWeight = std::max(0.2f, 1.0f - r.charErrors[ch] / typed);
        score[static_cast<std::size_t>(ch)] = r.charTime[mode][ch] / (strokes * errorWeight);
        list.push_back(ch);
    }
    // The exchange sort of the ranking: ties end as this sort leaves them.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i + 1 < count; ++i)
        for (std::size_t j = i; j < count; ++j)
            if (score[static_cast<std::size_t>(list[i])] > score[static_cast<std::size_t>(list[j])])
                std::swap(list[i], list[j]);

    const std::size_t half = static_cast<std::size_t>(roundToInt16(static_cast<float>(count) * 0.5f));
    std::string fastest, slowest;
    for (std::size_t i = 0; i < half; ++i)
        fastest += static_cast<char>(list[i]);
    for (std::size_t i = count; i > half; --i)
        slowest += static_cast<char>(list[i - 1]);
    into.fastestLetters = fastest;
    into.slowestLetters = slowest;
}

} // namespace drill

// The pace mode chosen before each line (hints on or off by the last line's
// speed), and the pace values behind the hint delays.
#include "drill/lesson_model.h"

#include "common/text/numeric.h"

namespace drill {

namespace {

// Above this line speed the hints go off, below the other they come back.
constexpr int hintsOffAbove = 50;
constexpr int hintsOnBelow = 30;

} // namespace

void LessonModel::choosePaceMode()
{
    SessionRecord& r = r_;
    if (r.lineSpeed > hintsOffAbove)
        r.paceMode = 2;
    else if (r.lineSpeed < hintsOnBelow)
        r.paceMode = 1;
}

void LessonModel::updatePace(int p)
{
    SessionRecord& r = r_;
    if (p < 1 || p > 3)
        return;
    const float* stats = r.phaseStats[p - 1];
    for (int m = 0; m <= 1; ++m) {
        float chars = stats[3 + m];
        if (chars <= 0.0f)
            continue;
        float waitPerChar = stats[5 + m] / chars;
        r.pace[m][p] = roundToInt16((waitPerChar + static_cast<float>(r.pace[m][p])) * 0.5f);
    }
}

void LessonModel::setHintDelays(int p)
{
    SessionRecord& r = r_;
    if (p < 0 || p > 4)
        return;
    r.hintBase = fnMin(r.pace[0][p], clampInt16(10L * r.speedFactor));
    r.fingerHintPolls = clampInt16(2L * r.hintBase);
    r.keyHintPolls = clampInt16(2L * r.fingerHintPolls);
}

} // namespace drill

// The end of a scored line and of a lesson on the screen: the sitting clock
// runs on while the model decides the series, and a promotion the lesson
// earns is shown on the score board.
#include "drill/drill.h"

#include "common/dialogues/prompts.h"
#include "common/text/numeric.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace drill {

namespace {

constexpr std::string_view promotedText = " Super progress!  You are promoted to ";
constexpr int promotionRow = 17;

// The name of each level a promotion reaches.
struct LevelName {
    std::int16_t level;
    std::string_view name;
};
constexpr std::array<LevelName, 2> promotedNames { {
    { 3, " ADVANCED! " },
    { 2, " INTERMEDIATE! " },
} };

} // namespace

LoopStep Drill::endOfLine()
{
    // The clock is read in the phases of the course only; what it sets in
    // the record is not what the model's decision reads.
    const bool inCourse = c.r.drillPhase >= 1 && c.r.drillPhase <= 3;
    const LoopStep step = model_.endOfLine();
    if (inCourse)
        sittingClock();
    return step;
}

void Drill::checkPromotion()
{
    SessionRecord& r = c.r;
    Console& con = c.con();
    const std::int16_t level = model_.checkPromotion();
    const auto named = std::find_if(promotedNames.begin(), promotedNames.end(), [&](const LevelName& n) { return n.level == level; });
    if (named == promotedNames.end())
        return;

    drawScoreBoard();
    boardShowsLesson = false;
    showScores();
    setNormalColour(c);
    con.locate(promotionRow, fnCenter(static_cast<int>(promotedText.size())));
    con.print(promotedText);
    con.locate(promotionRow + 1, fnCenter(static_cast<int>(named->name.size())));
    con.print(named->name);
    pressSpaceBar();
    // The lesson is already left: a quit confirmed at this key must not
    // turn state 5 into 6, which would make desk drop the lesson's results.
    const std::int16_t leftState = r.state;
    const std::int16_t leftKeyCode = r.keyCode;
    const std::int16_t leftAbortFlag = r.abortFlag;
    waitForKey();
    r.state = leftState;
    r.keyCode = leftKeyCode;
    r.abortFlag = leftAbortFlag;
}

} // namespace drill

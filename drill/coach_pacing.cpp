// The COACH's speed goal at the start of a lesson.
#include "drill/drill.h"

#include "common/routines/delay.h"
#include "common/dialogues/field_editor.h"
#include "common/record/key_codes.h"
#include "common/text/numeric.h"
#include "common/dialogues/prompts.h"

#include <array>

namespace drill {

namespace {

constexpr int goalRow = 17;
constexpr int goalColumn = 21;
constexpr std::string_view goalQuestion = " My speed goal for this time is     wpm. ";
// The field starts this many columns before the end of the question.
constexpr int goalFieldBack = 8;
constexpr int goalFieldLength = 3;
constexpr int replyRow = 18;
constexpr int replyPause = 3000;

// One reply: when it applies (to the goal and the best speed), its text and
// the width it is centred on.
struct GoalReply {
    bool (*applies)(float goal, int best);
    std::string_view text;
    int width;
};

// The first reply that applies wins; the last always applies.
constexpr std::array<GoalReply, 6> goalReplies { {
    { [](float goal, int) { return goal > 255.0f; }, " The COACH isn't that fast. ", 28 },
    { [](float goal, int best) { return best > 0 && goal > static_cast<float>(best + 10); },
        " Gains of over 10 wpm take dedication! ", 39 },
    { [](float goal, int best) { return goal >= static_cast<float>(best); }, " Great! Happy Stroking! ", 24 },
    { [](float goal, int best) { return goal > static_cast<float>(best - 5); }, " Planning to rest a little?? ", 29 },
    { [](float goal, int best) { return goal > static_cast<float>(best - 10); },
        " Accuracy comes from working for speed. ", 40 },
    { [](float, int) { return true; }, " Things won't be that bad, will they? ", 38 },
} };

const GoalReply& replyFor(float goal, int best)
{
    for (const GoalReply& reply : goalReplies)
        if (reply.applies(goal, best))
            return reply;
    return goalReplies.back();
}

} // namespace

void Drill::speedGoalDialogue()
{
    SessionRecord& r = c.r;
    Console& con = c.con();
    con.locate(goalRow, goalColumn);
    setNormalColour(c);
    con.print(goalQuestion);
    const int fieldColumn = con.column() - goalFieldBack;
    con.locate(goalRow, fieldColumn);

    r.keyCode = keyCodes::none;
    c.fieldLength = goalFieldLength;
    editSignedInteger(c);
    // F1 and F2 open help and the manual; the field then takes up again
    // what was typed into it.
    while (r.abortFlag == 0 && (r.keyCode == keyCodes::f1 || r.keyCode == keyCodes::f2)) {
        std::string typed = c.fieldText;
        viewAndRedraw();
        // Left by Ctrl+C, the viewer leaves the quit key: asked below.
        if (r.keyCode == keyCodes::f7)
            break;
        const int length = static_cast<int>(typed.size());
        // A full field keeps the cursor on its last character.
        con.locate(goalRow, fieldColumn + length - (length >= goalFieldLength ? 1 : 0));
        c.fieldText = typed;
        c.fieldLength = goalFieldLength;
        editExistingSignedInteger(c);
    }
    runQuitDialogue();
    if (r.abortFlag == 1)
        return;

    speedGoal_ = static_cast<float>(basicVal(c.fieldText));
    const GoalReply& reply = replyFor(speedGoal_, r.bestSpeed);
    con.locate(replyRow, fnCenter(reply.width));
    setNormalColour(c);
    con.print(reply.text);

    r.countN = replyPause;
    delay(c);
    clearMessageRows();
}

} // namespace drill

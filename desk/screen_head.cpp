// The head every desk screen starts with: the message rows, a cleared
// screen and the bright title; and the learner's name centred under the
// title of the statistics screens.
#include "desk/desk.h"

#include "common/dialogues/message_line.h"
#include "common/text/numeric.h"
#include "common/dialogues/prompts.h"

namespace desk {

namespace {

constexpr int statisticsNameRow = 5;

} // namespace

void Desk::beginScreen(int messageRow, int titleRow, int titleColumn, std::string_view title)
{
    Console& con = c.con();
    r.messageRow = static_cast<std::int16_t>(messageRow);
    r.bottomRow = 24;
    setNormalColour(c);
    con.cls();
    setBrightColour(c);
    con.locate(titleRow, titleColumn);
    con.print(title);
    setNormalColour(c);
}

void Desk::showLearnerName()
{
    Console& con = c.con();
    setNormalColour(c);
    con.locate(statisticsNameRow, 1);
    con.spaces(fnCenter(static_cast<int>(r.userName.size())));
    con.print(r.userName);
    clearToLineEnd(c);
}

} // namespace desk

// The prompts on row 18 of the menu, roster and delete screens: a label in
// reverse video after some blanks, the kept answer after it, and the field
// editor started behind the answer.
#include "desk/desk.h"

#include "common/dialogues/field_editor.h"
#include "common/dialogues/message_line.h"
#include "common/dialogues/prompts.h"

namespace desk {

namespace {

constexpr int promptRow = 18;

} // namespace

void Desk::promptForAnswer(int indent, std::string_view label, const std::string& answer, int fieldLength)
{
    Console& con = c.con();
    con.locate(promptRow, 1);
    setNormalColour(c);
    con.spaces(indent);
    setReverseColour(c);
    con.print(label);
    int answerColumn = con.column() + 1;
    setNormalColour(c);
    con.print(" ");
    con.print(answer);
    clearToLineEnd(c);
    c.fieldLength = static_cast<std::int16_t>(fieldLength);
    int length = static_cast<int>(answer.size());
    // A full field leaves the cursor on its last character.
    con.locate(promptRow, answerColumn + length - (length >= fieldLength ? 1 : 0));
    c.fieldText = answer;
    editExisting(c);
}

void Desk::promptMakeSelection() { promptForAnswer(30, " Make Selection:", mainMenuAnswer, 1); }

void Desk::promptSelectUser(std::string& answer) { promptForAnswer(28, " Select User Number:", answer, 2); }

void Desk::promptDeleteUser(std::string& answer) { promptForAnswer(28, " Delete User Number:", answer, 2); }

} // namespace desk

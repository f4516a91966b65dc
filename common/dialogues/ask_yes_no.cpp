// Asking a yes/no question on the cursor's row and reading the answer.
#include "common/dialogues/ask_yes_no.h"

#include "common/routines/delay.h"
#include "common/dialogues/field_editor.h"
#include "common/record/abort_flag.h"
#include "common/record/key_codes.h"
#include "common/dialogues/message_line.h"
#include "common/dialogues/prompts.h"
#include "common/dialogues/quit_dialogue.h"

#include <string_view>

namespace {

constexpr std::string_view yesNoAnswers = "YyNn";

} // namespace

int askYesNo(ProgramContext& c)
{
    SessionRecord& r = c.r;
    Console& con = c.con();
    int questionRow = con.row();
    for (;;) {
        con.locate(questionRow, 1);
        setNormalColour(c);
        con.spaces(25);
        setReverseColour(c);
        con.print("Enter Y for yes, N for no. :");
        setNormalColour(c);
        int column = con.column();
        clearToLineEnd(c);
        con.locate(questionRow, column);
        con.spaces(1);
        c.fieldLength = 1;
        r.keyCode = keyCodes::none;
        editName(c);
        const std::int16_t key = r.keyCode;
        if (quitDialogue(c)) {
            // Alt+F9 while the stage is ending: no answer can be had here,
            // so it counts as a confirmed quit.
            r.abortFlag = 1;
            r.keyCode = keyCodes::f7;
        }
        if (quitConfirmed(r))
            return 0;
        // The key line offers help and the instructions here too (the quit
        // dialogue has passed the key over): the caller opens them and asks
        // again.
        if (key == keyCodes::f1 || key == keyCodes::f2) {
            r.keyCode = key;
            return 0;
        }
        std::size_t position = c.fieldText.empty() ? std::string_view::npos : yesNoAnswers.find(c.fieldText[0]);
        if (position != std::string_view::npos)
            return static_cast<int>(position) + 1;
        clearRows(c, questionRow);
        pauseUnits(c, 200);
    }
}

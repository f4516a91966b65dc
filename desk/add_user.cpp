// "3.  Add New User": the screen with the learner list, the three-answer
// form (name, keyboard, level), moving between its fields, its checks, and
// making the new learner's file and roster entry.
#include "common/routines/clock_functions.h"
#include "common/routines/delay.h"
#include "common/dialogues/field_editor.h"
#include "common/record/key_codes.h"
#include "common/routines/key_readers.h"
#include "common/dialogues/message_line.h"
#include "common/dialogues/prompts.h"
#include "common/record/layout_table.h"
#include "desk/desk.h"
#include "desk/messages.h"

#include <cctype>
#include <string>

namespace desk {

namespace {

constexpr int nameField = 1, keyboardField = 2, levelField = 3;
constexpr int formRow[4] = { 0, 17, 19, 21 };
constexpr int fieldLength[4] = { 0, maxNameLength, 1, 1 };
constexpr int answerColumn = 41;
constexpr struct {
    int row;
    int column;
    const char* text;
} formLabels[] = {
    { 17, 30, "User Name:" },
    { 19, 19, "Keyboard (Q/D/C/H/W):" },
    { 21, 1, "Beginner/Intermediate/Advanced (B/I/A):" },
};

// The cursor-pad keys that move between the fields: the field reached from
// fields 1, 2 and 3. The other cursor-pad keys stay in the field.
struct Move {
    std::int16_t keyCode;
    int to[4];
};
constexpr Move navigation[] = {
    { keyCodes::home, { 0, 1, 1, 1 } },
    { keyCodes::up, { 0, 3, 1, 2 } },
    { keyCodes::end, { 0, 3, 3, 3 } },
    { keyCodes::down, { 0, 2, 3, 1 } },
};
// Under the keyboard question, what each of its letters stands for.
constexpr int layoutLegendRow = 20, layoutLegendColumn = 19;
constexpr int firstCursorKey = keyCodes::home, lastCursorKey = keyCodes::del;
constexpr RosterFrame addFrame { "ADD NEW USER", 34, 4, 23, 4, 9 };

// The answers the level field accepts, with what they mean; the keyboard
// field takes the letter of a layout, in either case.
constexpr std::string_view levelAnswers = "BbIiAa";

const LayoutDefinition* layoutAnswered(char answer)
{
    return layoutOfLetter(static_cast<char>(std::toupper(static_cast<unsigned char>(answer))));
}

// "Q QWERTY  D Dvorak  ..." from the layout table.
std::string layoutLegend()
{
    std::string legend;
    for (const LayoutDefinition& layout : layoutTable) {
        if (!legend.empty())
            legend.append("  ");
        legend.append(1, layout.letter).append(" ").append(layout.name);
    }
    return legend;
}

} // namespace

LoopEnd Desk::addUserLoop()
{
    for (;;) {
        formAnswer = {};
        clearKeyFlags();
        formField = nameField;
        for (;;) {
            if (r.screenId == 4)
                clearMessage(c);
            else
                drawAddUserScreen();
            keyboardDriverMark();
            RosterReady ready = ensureRosterLoaded();
            if (ready == RosterReady::dispatch)
                return LoopEnd::dispatch;
            if (ready == RosterReady::redraw)
                continue;
            listUsers();
            if (roster_.count() < r.rosterCapacity)
                break;
            // Roster full: only help, instructions and ESC do anything.
            clearRows(c, formRow[nameField]);
            showMessage(c, message::rosterFull);
            for (;;) {
                waitKey(c);
                if (r.keyCode == keyCodes::esc)
                    return LoopEnd::mainMenu;
                if (quitOnCtrlC() == CtrlCQuit::confirmed)
                    return LoopEnd::dispatch;
                if (r.keyCode == keyCodes::f1 || r.keyCode == keyCodes::f2)
                    break;
            }
            r.keyCode == keyCodes::f1 ? openHelp() : openInstructions();
            if (ending() || quitConfirmed())
                return LoopEnd::dispatch;
        }

        drawUserForm();
        bool formDone = false;
        while (!formDone) {
            editFormField();
            if (r.abortFlag == 1)
                return LoopEnd::dispatch;
            std::int16_t key = r.keyCode;
            if (key == keyCodes::f1 || key == keyCodes::f2) {
                key == keyCodes::f1 ? openHelp() : openInstructions();
                if (ending() || quitConfirmed())
                    return LoopEnd::dispatch;
                continue;
            }
            if (key == keyCodes::esc) {
                formAnswer = {};
                return LoopEnd::mainMenu;
            }
            if (CtrlCQuit quit = quitOnCtrlC(); quit != CtrlCQuit::notAsked) {
                if (quit == CtrlCQuit::confirmed)
                    return LoopEnd::dispatch;
                continue;
            }
            if (!checkFormField())
                continue;
            if (key == keyCodes::f10) {
                formDone = checkForm();
                continue;
            }
            const Move* move = nullptr;
            for (const Move& m : navigation)
                if (m.keyCode == key)
                    move = &m;
            if (move) {
                formField = move->to[formField];
                continue;
            }
            if (key >= firstCursorKey && key <= lastCursorKey)
                continue;
            // Enter, Tab and the other function keys go on to the next
            // field; from the level the form is checked.
            if (formField < levelField)
                ++formField;
            else
                formDone = checkForm();
        }
    }
}

void Desk::drawAddUserScreen() { drawRosterFrame(addFrame); }

void Desk::drawUserForm()
{
    if (roster_.count() >= r.rosterCapacity)
        return;
    Console& con = c.con();
    setReverseColour(c);
    for (const auto& label : formLabels) {
        con.locate(label.row, label.column);
        con.print(label.text);
    }
    setNormalColour(c);
    con.locate(layoutLegendRow, layoutLegendColumn);
    con.print(layoutLegend());
    for (int field = nameField; field <= levelField; ++field) {
        con.locate(formRow[field], answerColumn);
        con.print(formAnswer[static_cast<std::size_t>(field)]);
        clearToLineEnd(c);
    }
}

void Desk::clearUserForm()
{
    setNormalColour(c);
    for (int field = nameField; field <= levelField; ++field) {
        c.con().locate(formRow[field], answerColumn);
        clearToLineEnd(c);
    }
}

void Desk::editFormField()
{
    Console& con = c.con();
    std::string& answer = formAnswer[static_cast<std::size_t>(formField)];
    c.fieldLength = static_cast<std::int16_t>(fieldLength[formField]);
    int length = static_cast<int>(answer.size());
    con.locate(formRow[formField], answerColumn + length - (length >= c.fieldLength ? 1 : 0));
    c.fieldText = answer;
    r.keyCode = 0;
    editExisting(c);
    if (r.abortFlag == 1)
        return;
    trimField(c);
    answer = c.fieldText;
    // The field shows the answer as kept, so that editing it again starts
    // where the text really ends.
    con.locate(formRow[formField], answerColumn);
    setNormalColour(c);
    con.print(answer);
    clearToLineEnd(c);
    clearMessage(c);
}

// The check of the field just edited; false keeps the learner in it.
bool Desk::checkFormField()
{
    const std::string& answer = formAnswer[static_cast<std::size_t>(formField)];
    if (formField == nameField && answer.find('"') != std::string::npos) {
        showMessage(c, message::nameWithoutQuotes);
        return false;
    }
    if (formField == keyboardField && !answer.empty() && !layoutAnswered(answer[0])) {
        showMessage(c, message::enterKeyboard);
        return false;
    }
    if (formField == levelField && !answer.empty() && levelAnswers.find(answer[0]) == std::string_view::npos) {
        showMessage(c, message::enterLevel);
        return false;
    }
    return true;
}

// The whole form: a blank answer sends the learner back to it (false);
// otherwise the new learner is made and the form starts afresh (true).
bool Desk::checkForm()
{
    for (int field = nameField; field <= levelField; ++field) {
        if (formAnswer[static_cast<std::size_t>(field)].empty()) {
            showMessage(c, message::fillInBlanks);
            formField = field;
            return false;
        }
    }
    // The field's own check let only a layout's letter out of it.
    const LayoutDefinition* layout = layoutAnswered(formAnswer[keyboardField][0]);
    if (!layout) {
        showMessage(c, message::enterKeyboard);
        formField = keyboardField;
        return false;
    }
    r.userName = formAnswer[nameField];
    r.keyboardLetter = std::string(1, layout->letter);
    r.userLevel = static_cast<std::int16_t>(levelAnswers.find(formAnswer[levelField][0]) / 2 + 1);
    formAnswer = {};
    makeNewLearner();
    return true;
}

void Desk::makeNewLearner()
{
    if (!rosterHasRoom())
        return;
    ClockBytes now = timeOfDay(c);
    r.clockNow = now;
    r.madeClock = std::string(now.begin(), now.end());
    buildPersonalFile();
    // Also when the build failed before the roster was rewritten.
    roster_.forget();
    clearUserForm();
}

} // namespace desk

// The learner-selection loops behind "1.  Begin Lesson" and "2.  View
// Statistics": the roster screen, the learner-number answer, and what a
// valid choice leads to (a lesson, or the statistics screens).
#include "common/routines/delay.h"
#include "common/dialogues/field_editor.h"
#include "common/record/key_codes.h"
#include "common/dialogues/message_line.h"
#include "common/text/numeric.h"
#include "common/dialogues/prompts.h"
#include "desk/desk.h"
#include "desk/messages.h"

#include <string>

namespace desk {

LoopEnd Desk::selectionLoop(Selection kind)
{
    bool lesson = kind == Selection::beginLesson;
    std::string& answer = lesson ? beginLessonAnswer : statisticsAnswer;
    std::int16_t screen = lesson ? 2 : 3;
    for (;;) {
        // Step 1: the last learner chosen presets the answer.
        answer.clear();
        clearKeyFlags();
        if (r.currentUser != 0)
            answer = std::to_string(r.currentUser);
        for (;;) {
            menuChoice = 0;
            if (r.screenId == screen)
                clearMessage(c);
            else
                lesson ? drawRosterScreen() : drawStatisticsRoster();
            resetLetterOrders(r);
            resetLetterStatistics(r);
            RosterReady ready = ensureRosterLoaded();
            if (ready == RosterReady::dispatch)
                return LoopEnd::dispatch;
            if (ready == RosterReady::redraw)
                continue;
            break;
        }
        listUsersForChoice(answer, message::firstEnterYourself);

        bool restart = false;
        while (!restart) {
            auto chosen = askLearnerNumber(answer, &Desk::promptSelectUser, message::firstEnterYourself);
            if (!chosen)
                return chosen.error();
            int k = *chosen;
            if (!lesson)
                r.currentUser = static_cast<std::int16_t>(k);
            takeRosterEntry(k);
            clearKeyFlags();
            // A learner in a lesson at another tutor cannot start one
            // here; the lock taken lasts for this lesson.
            if (lesson && !takeLessonLock()) {
                answer = std::to_string(r.currentUser);
                continue;
            }
            recoverJournal(roster_.entry(k), true);
            clearKeyFlags();
            loadPersonalRecords();
            if (ending())
                return LoopEnd::dispatch;
            if (r.abortFlag == 1) {
                lessonLock::release();
                // The file's message stays on the message row until the
                // next answer; the learner is back at the prompt.
                r.abortFlag = 0;
                answer = std::to_string(r.currentUser);
                continue;
            }
            if (!lesson)
                return statisticsLoop();
            welcomeScreen();
            if (ending())
                return LoopEnd::dispatch;
            if (r.abortFlag == 1) {
                // The quit is taken here: back at the list, the learner is
                // in the main menu's state again, not in the 6 it left.
                lessonLock::release();
                r.abortFlag = 0;
                r.state = stages::mainMenu;
                restart = true;
                continue;
            }
            r.state = stages::lessonChosen;
            return LoopEnd::dispatch;
        }
    }
}

bool Desk::takeLessonLock()
{
    auto dir = c.p.files.preparedDirectoryFor(r.dataDrive.str() + r.userFile.str());
    // Without a lock file (a read-only directory, say) the lesson goes on
    // as it always did; its recording reports what fails.
    auto taken = dir ? lessonLock::take(*dir, r.userFile.view()) : std::unexpected(dir.error());
    if (!taken || *taken)
        return true;
    showMessage(c, message::inLessonElsewhere);
    return false;
}

void Desk::listUsersForChoice(std::string& answer, std::string_view noLearners)
{
    listUsers();
    if (roster_.count() <= 0)
        showMessage(c, noLearners);
    else if (roster_.count() == 1)
        answer.assign(1, '1'); // the only learner is chosen with Enter
}

std::expected<int, LoopEnd> Desk::askLearnerNumber(std::string& answer, void (Desk::*prompt)(std::string&), std::string_view noLearners)
{
    for (;;) {
        clearKeyFlags();
        (this->*prompt)(answer);
        trimField(c);
        isNumericText(c);
        answer = c.fieldText;
        clearMessage(c);
        if (r.abortFlag == 1)
            return std::unexpected(LoopEnd::dispatch);
        if (r.keyCode == keyCodes::f1 || r.keyCode == keyCodes::f2) {
            r.keyCode == keyCodes::f1 ? openHelp() : openInstructions();
            if (ending() || quitConfirmed())
                return std::unexpected(LoopEnd::dispatch);
            continue;
        }
        if (r.keyCode == keyCodes::esc)
            return std::unexpected(LoopEnd::mainMenu);
        if (CtrlCQuit quit = quitOnCtrlC(); quit != CtrlCQuit::notAsked) {
            if (quit == CtrlCQuit::confirmed)
                return std::unexpected(LoopEnd::dispatch);
            continue;
        }
        clearKeyFlags();
        double v = basicVal(answer);
        if (c.validNumber && v >= 1 && v <= roster_.count()) {
            answer.clear();
            return roundToInt16(v);
        }
        if (roster_.count() <= 0)
            showMessage(c, noLearners);
        else
            numberHint();
    }
}

void Desk::numberHint()
{
    Console& con = c.con();
    con.locate(r.messageRow + 1, 1);
    c.messageShown = 1;
    setNormalColour(c);
    if (roster_.count() == 1) {
        con.spaces(35);
        con.print("Enter 1.");
    } else if (roster_.count() == 2) {
        con.spaces(32);
        con.print("Enter 1 or 2.");
    } else {
        con.spaces(25);
        con.print("Enter a number from 1 to");
        con.print(numberText(roster_.count()));
        con.print(".");
    }
    clearToLineEnd(c);
}

} // namespace desk

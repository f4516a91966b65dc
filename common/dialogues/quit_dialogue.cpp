// The quit dialogue and the dispatcher's quit step.
#include "common/dialogues/quit_dialogue.h"

#include "common/record/key_codes.h"
#include "common/record/abort_flag.h"
#include "common/dialogues/prompts.h"

namespace {

constexpr std::string_view yesNo = "YyNn";

// A confirmed quit, by the state it leaves.
std::int16_t stateAfterConfirmedQuit(std::int16_t state) { return state == stages::lesson ? stages::lessonLeft : stages::backToMenu; }

} // namespace

void markConfirmedQuit(SessionRecord& r)
{
    r.keyCode = keyCodes::f7;
    r.state = stateAfterConfirmedQuit(r.state);
    r.abortFlag = 1;
}

bool quitDialogue(ProgramContext& c)
{
    SessionRecord& r = c.r;
    Console& con = c.con();
    r.savedRow = static_cast<std::int16_t>(con.row());
    r.countN = static_cast<std::int16_t>(con.column());

    if (r.keyCode == keyCodes::f7 || r.keyCode == keyCodes::esc) {
        bool yes = false;
        for (;;) {
            r.keyCode = keyCodes::none;
            std::string answer = confirmationPrompt(c);
            // F7 or ESC again is a yes that leaves the prompt standing: what
            // follows a confirmed quit (the updating notice, the end of the
            // tutor, the next screen) writes over it.
            if (r.keyCode == keyCodes::f7 || r.keyCode == keyCodes::esc) {
                yes = true;
                break;
            }
            std::size_t pos = answer.empty() ? std::string::npos : yesNo.find(answer[0]);
            if (pos == std::string::npos)
                continue;
            r.answerIndex = static_cast<std::int16_t>(pos + 1);
            clearConfirmationPrompt(c);
            yes = r.answerIndex <= 2;
            break;
        }
        if (!yes) {
            r.abortFlag = 0;
            con.locate(r.savedRow, r.countN);
            r.keyCode = keyCodes::none;
            return false;
        }
        r.keyCode = keyCodes::f7;
        con.locate(r.savedRow, r.countN);
        // The notice finds its place (the score board's bar or the message
        // row) by the lesson's state, so it comes before the state changes.
        // It is shown at once: the program hands on next without a wait,
        // and the next one redraws its own screen.
        if (r.state == stages::lesson) {
            quitUpdatingNotice(c);
            c.p.present();
        }
        markConfirmedQuit(r);
        return false;
    }

    if (r.keyCode == keyCodes::altF9) {
        switch (r.state) {
        case stages::lesson:
            r.state = stages::lessonLeft;
            r.abortFlag = 1;
            break;
        case stages::start:
        case stages::backToMenu:
            c.endRequest.ask(Transfer::endTutor());
            r.abortFlag = 1;
            r.keyCode = keyCodes::none;
            return true;
        case stages::mainMenu:
        case stages::lessonLeft:
            r.state = stages::backToMenu;
            r.abortFlag = 1;
            break;
        case stages::lessonChosen:
            r.state = stages::lesson;
            r.abortFlag = 1;
            break;
        default:
            break;
        }
    }
    r.keyCode = keyCodes::none;
    return false;
}

std::optional<Transfer> dispatcherQuitStep(ProgramContext& c, ConfirmedQuit quit)
{
    SessionRecord& r = c.r;
    if (c.endRequest)
        return *c.endRequest;
    if (stageAbandoned(r)) {
        if (r.keyCode == keyCodes::f7 && r.state != stages::lessonLeft) {
            if (quit == ConfirmedQuit::endsTheTutor)
                return Transfer::endTutor();
            r.keyCode = keyCodes::none;
            r.abortFlag = 0;
            c.lastKeyLength = 0;
            r.state = stages::mainMenu;
        }
    } else {
        r.keyCode = keyCodes::none;
    }
    return std::nullopt;
}

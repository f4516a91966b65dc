// The quit dialogue and the dispatcher's quit step.
#include "common/quit_dialogue.h"

#include "common/prompts.h"

namespace {

constexpr std::string_view yesNo = "YyNn";

// A confirmed quit, by the state it leaves.
std::int16_t stateAfterConfirmedQuit(std::int16_t state) { return state == 4 ? 5 : 6; }

} // namespace

std::optional<Transfer> quitDialogue(ProgramContext& c)
{
    SessionRecord& r = c.r;
    Console& con = c.con();
    r.savedRow = static_cast<std::int16_t>(con.row());
    r.countN = static_cast<std::int16_t>(con.column());

    if (r.keyCode == 9 || r.keyCode == 99) {
        bool yes = false;
        for (;;) {
            r.keyCode = 0;
            std::string answer = confirmationPrompt(c);
            // F7 or ESC again is a yes that leaves the prompt standing: what
            // follows a confirmed quit (the updating notice, the end of the
            // tutor, the next screen) writes over it.
            if (r.keyCode == 9 || r.keyCode == 99) {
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
            r.keyCode = 0;
            return std::nullopt;
        }
        r.keyCode = 9;
        con.locate(r.savedRow, r.countN);
        // The notice finds its place (the score board's bar or the message
        // row) by the lesson's state, so it comes before the state changes.
        if (r.state == 4)
            quitUpdatingNotice(c);
        r.state = stateAfterConfirmedQuit(r.state);
        r.abortFlag = 1;
        return std::nullopt;
    }

    if (r.keyCode == 39) {
        switch (r.state) {
        case 4:
            r.state = 5;
            r.abortFlag = 1;
            break;
        case 1:
        case 6:
            c.endTutorRequested = true;
            r.abortFlag = 1;
            r.keyCode = 0;
            return Transfer::endTutor();
        case 2:
        case 5:
            r.state = 6;
            r.abortFlag = 1;
            break;
        case 3:
            r.state = 4;
            r.abortFlag = 1;
            break;
        default:
            break;
        }
    }
    r.keyCode = 0;
    return std::nullopt;
}

std::optional<Transfer> dispatcherQuitStep(ProgramContext& c)
{
    SessionRecord& r = c.r;
    if (c.endTutorRequested)
        return Transfer::endTutor();
    if (r.abortFlag != 0) {
        if (r.keyCode == 9 && r.state != 5) {
            if (c.program == ProgramKind::Coach || c.program == ProgramKind::Board)
                return Transfer::endTutor();
            r.keyCode = 0;
            r.abortFlag = 0;
            c.lastKeyLength = 0;
            r.state = 2;
        }
    } else {
        r.keyCode = 0;
    }
    return std::nullopt;
}

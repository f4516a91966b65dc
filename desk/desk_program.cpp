// The `desk` program: its entry, the dispatcher over `state`, the start-up
// step, the return to the main menu, and the redraw of its screens after
// the help and instruction viewers.
#include "desk/desk_program.h"

#include "common/routines/clock_functions.h"
#include "common/routines/delay.h"
#include "common/routines/key_readers.h"
#include "common/keyboard/keyboard_driver.h"
#include "common/dialogues/main_menu_screen.h"
#include "common/dialogues/prompts.h"
#include "common/dialogues/quit_dialogue.h"
#include "common/record/abort_flag.h"
#include "common/record/key_codes.h"
#include "desk/desk.h"

#include <vector>

namespace desk {

Desk::Desk(SessionRecord& record, Platform& platform)
    : c(record, platform)
    , r(record)
{
    levelName = { "", "Beginner", "Intermediate", "Advanced" };
    c.redrawScreen = [this] { redrawScreen(); };
}

Transfer Desk::run()
{
    // A left lesson is recorded even when a termination request arrived
    // during the hand-off.
    if (r.state == stages::lessonLeft)
        c.p.setSignalPolicy(SignalPolicy::finishFirst);
    readClock(c);
    // Entered with state 1 (from coach, or through state 6): the start-up
    // step runs first and the dispatcher starts at its range check.
    bool firstEntry = r.state == stages::start;
    // A lesson hands its lesson lock back to desk: it is given up once the
    // sitting is recorded, or at once when the lesson was abandoned (the
    // journal of a sitting that is not recorded goes with it).
    if (lessonLock::held() && r.state != stages::lessonLeft) {
        removeJournal();
        lessonLock::release();
    }
    if (firstEntry)
        if (auto end = startUpStep())
            return *end;
    for (;;) {
        c.p.backend.checkSignals();
        // Asked to end while a sitting was on its way: recorded, it ends.
        if (c.p.ending() && r.state != stages::lessonLeft)
            return Transfer::endTutor();
        if (!firstEntry) {
            if (auto end = dispatcherQuitStep(c, ConfirmedQuit::leadsToMainMenu))
                return *end;
        }
        firstEntry = false;
        if (c.endRequest)
            return *c.endRequest;
        if (stateOutOfRange(r))
            return Transfer::restart();
        switch (r.state) {
        case stages::start:
            return Transfer::restart();
        case stages::mainMenu:
            if (auto end = mainMenuStage())
                return *end;
            break;
        case stages::lessonChosen:
            r.state = stages::lesson;
            break;
        case stages::lesson:
            r.nextProgram = "drill";
            r.chainVector = 3;
            return Transfer::handOff(ProgramKind::Board);
        case stages::lessonLeft:
            recordLessonResults();
            lessonLock::release();
            break;
        case stages::backToMenu:
            if (auto end = backToMainMenu())
                return *end;
            break;
        }
    }
}

std::optional<Transfer> Desk::startUpStep()
{
    r.rosterCapacity = 10;
    r.screenId = 1;
    c.helpTopic = 1;
    r.showNotice = 1;
    c.messageShown = 0;
    pauseUnits(c, 10);
    readSpecialKeys(c);
    bool keyTyped = c.lastKeyLength != 0;
    if (quitDialogue(c))
        return *c.endRequest;
    if (stageAbandoned(r))
        return std::nullopt;
    if (!keyTyped) {
        readSpecialKeys(c);
        if (quitDialogue(c))
            return *c.endRequest;
        if (stageAbandoned(r))
            return std::nullopt;
    }
    r.state = stages::mainMenu;
    return std::nullopt;
}

std::optional<Transfer> Desk::backToMainMenu()
{
    setNormalColour(c);
    c.con().cls();
    r.highlightForeground = 0;
    r.highlightBackground = 7;
    // The screen and keyboard set-up of start-up; Caps Lock cannot be
    // switched from a terminal.
    detectKeyboardDriver(c);
    roster_.forget();
    drawMainMenu(c);
    resetLetterOrders(r);
    r.state = stages::start;
    r.keyCode = 0;
    r.abortFlag = 0;
    return startUpStep();
}

void Desk::clearKeyFlags()
{
    r.keyCode = 0;
    r.abortFlag = 0;
    c.lastKeyLength = 0;
}

void Desk::runQuitDialogue()
{
    quitDialogue(c);
}

bool Desk::quitConfirmed() const { return ::quitConfirmed(r); }

CtrlCQuit Desk::quitOnCtrlC()
{
    if (r.keyCode != keyCodes::f7 || !c.p.lastKeyWasCtrlC())
        return CtrlCQuit::notAsked;
    runQuitDialogue();
    return r.abortFlag == 1 || ending() ? CtrlCQuit::confirmed : CtrlCQuit::declined;
}

// What redraws each screen after a viewer closes, by `screenId`. The main
// menu and Add New User loops show the keyboard driver's mark right after
// drawing their screen, so their redraw shows it too.
struct Desk::RedrawRow {
    std::int16_t screenId;
    std::vector<void (Desk::*)()> steps;
};

const std::vector<Desk::RedrawRow>& Desk::redrawTable()
{
    static const std::vector<RedrawRow> table {
        { 1, { &Desk::drawMainMenuScreen, &Desk::keyboardDriverMark } },
        { 2, { &Desk::drawRosterScreen, &Desk::listUsers } },
        { 3, { &Desk::drawStatisticsRoster, &Desk::listUsers } },
        { 4, { &Desk::drawAddUserScreen, &Desk::keyboardDriverMark, &Desk::listUsers, &Desk::drawUserForm } },
        { 5, { &Desk::drawDeleteScreen, &Desk::listUsers } },
        { 6, { &Desk::drawDeleteWarning } },
        { 7, { &Desk::drawStatisticsScreen, &Desk::showSummary } },
        { 8, { &Desk::drawDetailsScreen, &Desk::redrawDetailsPage } },
    };
    return table;
}

void Desk::drawMainMenuScreen() { drawMainMenu(c); }

void Desk::redrawScreen()
{
    for (const RedrawRow& row : redrawTable())
        if (row.screenId == r.screenId)
            for (auto step : row.steps)
                (this->*step)();
}

Transfer run(SessionRecord& record, Platform& platform) { return Desk(record, platform).run(); }

} // namespace desk

// desk's main menu: the stage of `state` 2, the answer loop of the menu
// prompt, the keyboard driver's mark and the Exit choice.
#include "common/routines/delay.h"
#include "common/dialogues/field_editor.h"
#include "common/record/key_codes.h"
#include "common/keyboard/keyboard_driver.h"
#include "common/keyboard/keyboard_setting.h"
#include "common/record/layout_table.h"
#include "common/dialogues/main_menu_screen.h"
#include "common/dialogues/message_line.h"
#include "common/dialogues/prompts.h"
#include "desk/desk.h"
#include "desk/messages.h"

#include <array>

namespace desk {

namespace {

// Menu answers: each choice by two characters, "1" -> 1 ... "E"/"e" -> 5.
constexpr std::string_view menuKeys = "11223344Ee";
constexpr int exitChoice = 5;

} // namespace

std::optional<Transfer> Desk::mainMenuStage()
{
    // The command loop of each menu choice 1..4.
    using CommandLoop = LoopEnd (Desk::*)();
    static constexpr std::array<CommandLoop, 5> commandLoops {
        nullptr,
        &Desk::beginLessonLoop,
        &Desk::viewStatisticsLoop,
        &Desk::addUserLoop,
        &Desk::deleteUserLoop,
    };
    for (;;) {
        if (mainMenuLoop() == LoopEnd::dispatch)
            return std::nullopt;
        if (menuChoice == exitChoice)
            return exitProgram();
        if (menuChoice < 1 || menuChoice >= exitChoice)
            continue;
        CommandLoop command = commandLoops[static_cast<std::size_t>(menuChoice)];
        if ((this->*command)() == LoopEnd::dispatch)
            return std::nullopt;
    }
}

// Steps 1 to 6 of the main menu loop: leaves menuChoice 0..5, or gives the
// stage back to the dispatcher.
LoopEnd Desk::mainMenuLoop()
{
    mainMenuAnswer.clear();
    clearKeyFlags();
    menuChoice = 0;
    for (;;) {
        if (r.screenId == 1)
            clearMessage(c);
        else
            drawMainMenu(c);
        keyboardDriverMark();
        if (!checkDateTime())
            return LoopEnd::dispatch;
        if (r.keyCode == keyCodes::esc)
            return LoopEnd::mainMenu;
        RosterReady ready = ensureRosterLoaded();
        if (ready == RosterReady::dispatch)
            return LoopEnd::dispatch;
        if (ready == RosterReady::redraw)
            continue;
        break;
    }
    // Lessons cut short before this run are recorded once the roster is
    // there (the message stays until the answer).
    if (!journalsChecked) {
        journalsChecked = true;
        recoverInterruptedLessons();
    }
    for (;;) {
        clearKeyFlags();
        promptMakeSelection();
        mainMenuAnswer = c.fieldText;
        clearMessage(c);
        if (r.abortFlag == 1)
            return LoopEnd::dispatch;
        if (r.keyCode == keyCodes::f1 || r.keyCode == keyCodes::f2) {
            r.keyCode == keyCodes::f1 ? openHelp() : openInstructions();
            if (ending())
                return LoopEnd::dispatch;
            if (quitConfirmed()) {
                menuChoice = exitChoice;
                return LoopEnd::mainMenu;
            }
            continue;
        }
        // F7 only ends this field; Ctrl+C asks to quit, and a yes (or
        // Ctrl+C again) leaves the tutor as E does.
        if (CtrlCQuit quit = quitOnCtrlC(); quit != CtrlCQuit::notAsked) {
            if (c.endRequest)
                return LoopEnd::dispatch;
            if (quit == CtrlCQuit::confirmed) {
                menuChoice = exitChoice;
                return LoopEnd::mainMenu;
            }
            continue;
        }
        clearKeyFlags();
        std::size_t p = menuKeys.find((mainMenuAnswer + " ")[0]);
        if (p != std::string_view::npos) {
            menuChoice = static_cast<std::int16_t>(p / 2 + 1);
            mainMenuAnswer.clear();
            return LoopEnd::mainMenu;
        }
        if (r.showNotice == 1) {
            clearRows(c, r.messageRow);
            r.showNotice = 0;
        }
        showMessage(c, message::enterMenuChoice);
    }
}

void Desk::keyboardDriverMark()
{
    // A recognised driver's mode (it knows QWERTY and Dvorak only), else
    // the layout the keyboard setting names; without either there is no
    // mark.
    std::string_view mark;
    if (r.driverAddress != 0)
        mark = keyboardDriverMode(c) == 2 ? " Qwerty " : " Dvorak ";
    else if (KeyboardSetting setting = keyboardSetting(); setting.given)
        mark = layoutOfLetter(setting.layoutLetter)->menuMark;
    else
        return;
    c.con().locate(23, 1);
    setReverseColour(c);
    c.con().print(mark);
    setNormalColour(c);
}

Transfer Desk::exitProgram()
{
    setNormalColour(c);
    c.con().cls();
    return Transfer::endTutor();
}

} // namespace desk

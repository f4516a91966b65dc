// The `coach` program: gives the session record its starting values, shows
// the title screen, calibrates the delay, looks for a keyboard driver and
// hands off to `desk`.
#include "coach/coach_program.h"

#include "coach/calibration.h"
#include "common/routines/key_readers.h"
#include "common/keyboard/keyboard_driver.h"
#include "common/dialogues/main_menu_screen.h"
#include "common/dialogues/prompts.h"
#include "common/dialogues/quit_dialogue.h"
#include "common/record/abort_flag.h"
#include "common/record/starting_values.h"

namespace coach {

namespace {

class Coach {
public:
    Coach(SessionRecord& r, Platform& p)
        : c(r, p)
    {
    }

    Transfer run()
    {
        start();
        for (;;) {
            if (auto end = dispatcherQuitStep(c, ConfirmedQuit::endsTheTutor))
                return *end;
            if (c.r.state != stages::start)
                return Transfer::restart();
            if (auto next = titleStage())
                return *next;
        }
    }

private:
    void start()
    {
        // coach is only ever started afresh: every variable starts empty.
        c.r = SessionRecord {};
        setNormalColour(c);
        c.con().cls();
        giveStartingValues(c.r);
    }

    std::optional<Transfer> titleStage()
    {
        SessionRecord& r = c.r;
        c.con().cls();
        titleDefaults(r);
        c.con().showCursor(false);
        setNormalColour(c);
        c.con().cls();
        r.showNotice = 1;
        drawMainMenu(c);
        calibrateSpeed(c);
        detectKeyboardDriver(c);
        readSpecialKeys(c, KeyReading::specialKeysOnly);
        if (quitDialogue(c))
            return *c.endRequest;
        if (stageAbandoned(r))
            return std::nullopt;
        r.nextProgram = "desk";
        r.chainVector = 2;
        return Transfer::handOff(ProgramKind::Desk);
    }

    ProgramContext c;
};

} // namespace

Transfer run(SessionRecord& record, Platform& platform) { return Coach(record, platform).run(); }

} // namespace coach

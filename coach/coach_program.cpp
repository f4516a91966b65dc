// The `coach` program: gives the session record its starting values, shows
// the title screen, calibrates the delay, looks for a keyboard driver and
// hands off to `desk`.
#include "coach/coach_program.h"

#include "coach/calibration.h"
#include "common/functions/key_readers.h"
#include "common/keyboard/keyboard_driver.h"
#include "common/dialogues/main_menu_screen.h"
#include "common/dialogues/prompts.h"
#include "common/dialogues/quit_dialogue.h"
#include "common/core/starting_values.h"

namespace coach {

namespace {

class Coach {
public:
    Coach(SessionRecord& r, Platform& p)
        : c(r, p, ProgramKind::Coach)
    {
    }

    Transfer run()
    {
        start();
        for (;;) {
            if (auto end = dispatcherQuitStep(c))
                return *end;
            if (c.r.state != 1)
                return Transfer::restart();
            if (auto next = titleStage())
                return *next;
        }
    }

private:
    void start()
    {
        SessionRecord& r = c.r;
        // coach is only ever started afresh: every variable starts empty.
        r = SessionRecord {};
        setNormalColour(c);
        c.con().cls();
        r.speedFactor = 1;
        setBoxCharacters(r);
        r.enterTabKeys = std::string { '\r', '\t' };
        r.specialKeys = buildSpecialKeys();
        r.lineRow = 20;
        r.messageRow = 1;
        r.bottomRow = 24;
        titleDefaults(r);
        r.showNotice = 1;
        r.screenId = 1;
        r.workColumn = 21;
        r.nextProgram = "desk";
        r.chainVector = 2;
        r.abortFlag = 0;
        r.state = 1;
        r.idleLimit = 20.0f;
        // The time of day comes straight from the platform; the record's
        // routine area is left empty and its address names the record.
        r.clockRoutineAddress = 1;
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
        readSpecialKeys(c);
        if (auto end = quitDialogue(c))
            return end;
        if (r.abortFlag == 1)
            return std::nullopt;
        r.nextProgram = "desk";
        r.chainVector = 2;
        return Transfer::handOff("desk");
    }

    ProgramContext c;
};

} // namespace

Transfer run(SessionRecord& record, Platform& platform) { return Coach(record, platform).run(); }

} // namespace coach

// The `drill` program: its dispatcher over the session record's state.
#include "drill/drill_program.h"

#include "common/functions/clock_functions.h"
#include "common/dialogues/quit_dialogue.h"
#include "drill/drill.h"

#include <memory>

namespace drill {

Drill::Drill(SessionRecord& record, Platform& platform)
    : c(record, platform, ProgramKind::Drill)
{
}

Transfer Drill::run()
{
    SessionRecord& r = c.r;
    readClock(c);
    for (;;) {
        if (endRequest)
            return *endRequest;
        if (auto end = dispatcherQuitStep(c))
            return *end;
        if (stateOutOfRange(r))
            return Transfer::restart();
        switch (r.state) {
        case 1:
            return Transfer::restart();
        case 2:
        case 3:
        case 6:
            return Transfer::handOff("desk");
        case 4:
            lessonSetUp();
            if (r.abortFlag != 1)
                lessonLoop();
            break;
        case 5:
            return leaveLesson();
        }
    }
}

Transfer run(SessionRecord& record, Platform& platform)
{
    // The program object is large (its word list and tables); keep it off
    // the stack.
    auto program = std::make_unique<Drill>(record, platform);
    return program->run();
}

} // namespace drill

// The `drill` program: its dispatcher over the session record's state.
#include "drill/drill_program.h"

#include "common/routines/clock_functions.h"
#include "common/record/key_codes.h"
#include "common/dialogues/quit_dialogue.h"
#include "common/record/abort_flag.h"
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
        c.p.backend.checkSignals();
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
            lessonStage();
            break;
        case 5:
            // The left lesson goes to desk even when the program is asked
            // to end meanwhile.
            c.p.setSignalPolicy(SignalPolicy::finishFirst);
            return leaveLesson();
        }
    }
}

void Drill::lessonStage()
{
    SessionRecord& r = c.r;
    // A lesson starts as a stage of its own: a flag left over from the
    // hand-off would abandon it before it began, over and over.
    r.abortFlag = 0;
    c.p.setSignalPolicy(SignalPolicy::interruptLesson);
    try {
        lessonSetUp();
        if (!stageAbandoned(r))
            lessonLoop();
    } catch (const TerminationRequest&) {
        if (r.state != 4)
            throw;
        // What a confirmed quit leaves: the lesson left, its lines so far
        // in the record for desk.
        markConfirmedQuit(r);
    }
    if (r.state != 4)
        c.p.setSignalPolicy(SignalPolicy::finishFirst);
}

Transfer run(SessionRecord& record, Platform& platform)
{
    // The program object is large (its word list and tables); keep it off
    // the stack.
    auto program = std::make_unique<Drill>(record, platform);
    return program->run();
}

} // namespace drill

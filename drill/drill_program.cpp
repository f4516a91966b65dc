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
    : c(record, platform)
{
}

Transfer Drill::run()
{
    SessionRecord& r = c.r;
    readClock(c);
    for (;;) {
        c.p.backend.checkSignals();
        if (c.endRequest)
            return *c.endRequest;
        if (auto end = dispatcherQuitStep(c, ConfirmedQuit::leadsToMainMenu))
            return *end;
        if (stateOutOfRange(r))
            return Transfer::restart();
        switch (r.state) {
        case stages::start:
            return Transfer::restart();
        case stages::mainMenu:
        case stages::lessonChosen:
        case stages::backToMenu:
            return Transfer::handOff(ProgramKind::Desk);
        case stages::lesson:
            lessonStage();
            break;
        case stages::lessonLeft:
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
        if (r.state != stages::lesson)
            throw;
        // What a confirmed quit leaves: the lesson left, its lines so far
        // in the record for desk.
        markConfirmedQuit(r);
    }
    if (r.state != stages::lesson)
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

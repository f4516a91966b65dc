// What every routine of a program reaches: the session record, the
// platform, and the program's own variables that the shared routines use
// (key readers, field editor, message line, viewers). A program object owns
// one context; a fresh one per start, so everything here starts at zero or
// empty, as after a hand-off.
#pragma once

#include "common/platform/end_request.h"
#include "common/platform/platform.h"
#include "common/record/session_record.h"

#include <cstdint>
#include <functional>
#include <string>

struct ProgramContext {
    ProgramContext(SessionRecord& record, Platform& platform)
        : r(record)
        , p(platform)
    {
    }

    SessionRecord& r;
    Platform& p;

    // Key readers.
    std::int16_t lastKeyLength = 0; // 0 none, 1 character, 2 special key or ESC
    std::int16_t enterTabIndex = 0; // 1 Enter, 2 Tab, 0 other

    // Field editor.
    std::string fieldText;
    std::int16_t fieldLength = 1;
    std::string fieldCharset;
    std::int16_t idlePolls = 0;
    bool validNumber = false;

    // Message line (desk's screens and the viewers).
    std::string messageText;
    std::int16_t messageShown = 0;
    std::int16_t helpTopic = 0;

    // drill: true while the score board of a finished lesson is shown.
    bool scoreBoardShown = false;
    // A viewer was left by Ctrl+C: the screen it goes back to may ask to
    // quit.
    bool viewerLeftByCtrlC = false;

    // The end of the tutor a stage asked for; the dispatcher returns it.
    EndRequest endRequest;

    // Redraws the screen with id `screenId` after a viewer closes; desk
    // sets it, drill redraws its lesson screen itself.
    std::function<void()> redrawScreen;

    Console& con() { return p.console; }
};

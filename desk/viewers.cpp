// F1 and F2 on desk's screens: the help and instruction viewers, which
// redraw the screen through the context's redrawScreen when they close.
#include "common/viewers/help_viewer.h"
#include "common/viewers/instruction_viewer.h"
#include "common/record/key_codes.h"
#include "desk/desk.h"

#include <utility>

namespace desk {

void Desk::openHelp()
{
    showHelp(c);
    askAfterCtrlC();
}

void Desk::openInstructions()
{
    showInstructions(c, ViewerCaller::screen);
    askAfterCtrlC();
}

// A viewer left by Ctrl+C: the quit question follows on the screen it
// went back to, as Ctrl+C asks there.
void Desk::askAfterCtrlC()
{
    if (!std::exchange(c.viewerLeftByCtrlC, false))
        return;
    r.keyCode = keyCodes::f7;
    runQuitDialogue();
}

} // namespace desk

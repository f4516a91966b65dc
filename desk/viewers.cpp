// F1 and F2 on desk's screens: the help and instruction viewers, which
// redraw the screen through the context's redrawScreen when they close.
#include "common/viewers/help_viewer.h"
#include "common/viewers/instruction_viewer.h"
#include "desk/desk.h"

namespace desk {

void Desk::openHelp() { showHelp(c); }

void Desk::openInstructions() { showInstructions(c); }

} // namespace desk

// Drawing the main menu that desk runs and coach shows as its title.
#include "common/dialogues/key_line.h"
#include "common/dialogues/main_menu_screen.h"

#include "common/text/numeric.h"
#include "common/dialogues/prompts.h"

// Paints the main menu on a cleared screen: a bright title, the item list, the key line and, while
// showNotice is 1 and no message is up, two notice lines. It sets messageRow and bottomRow first,
// which the message routines work from, and ends by recording screenId 1, which showMessage checks
// before it turns the notice off.
const char* const noticeLine1 = "QUILLDECK Touch Typing Tutor  Version 1.0";
const char* const noticeLine2 = "Press F1 for help and F2 for the instructions.";

namespace {

constexpr int titleRow = 3;
constexpr int itemColumn = 30;
constexpr struct {
    int row;
    const char* text;
} menuItems[] = {
    { 7, "1.  Begin Lesson" },
    { 9, "2.  View Statistics" },
    { 11, "3.  Add New User" },
    { 13, "4.  Delete User" },
    { 15, "E.  Exit" },
};

void centredByColumn(ProgramContext& c, int row, std::string_view text)
{
    c.con().locate(row, fnCenter(static_cast<int>(text.size()), c.r.screenWidth));
    c.con().print(text);
}

} // namespace

void drawMainMenu(ProgramContext& c)
{
    Console& con = c.con();
    c.r.messageRow = 22;
    c.r.bottomRow = 24;
    setNormalColour(c);
    con.cls();
    setBrightColour(c);
    centredByColumn(c, titleRow, "  QUILLDECK MAIN MENU  ");
    setNormalColour(c);
    for (const auto& item : menuItems) {
        con.locate(item.row, itemColumn);
        con.print(item.text);
    }
    // Row 22 is also messageRow, so the notice and a message would compete for it; messageShown 1
    // keeps the notice away.
    if (c.r.showNotice == 1 && c.messageShown != 1) {
        centredByColumn(c, 22, noticeLine1);
        centredByColumn(c, 23, noticeLine2);
    }
    drawKeyLine(c, "F1 Help                     F2 Instructions                      F10 Continue",
        { { 1, "F1" }, { 29, "F2" }, { 66, "F10" } });
    c.r.screenId = 1;
    c.helpTopic = 1;
}

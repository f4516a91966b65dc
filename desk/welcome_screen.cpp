// The page that explains the lesson screen to a learner before the first
// and the second sitting.
#include "common/routines/key_readers.h"
#include "common/dialogues/prompts.h"
#include "desk/desk.h"

namespace desk {

namespace {

constexpr int indent = 21;
constexpr struct {
    int row;
    const char* text;
} pageLines[] = {
    { 8, "You're now ready to start learning the" },
    { 9, "keys.  The screen will display a" },
    { 10, "keyboard and a pair of hands." },
    { 11, "Mid-screen, you'll see a line of" },
    { 12, "letters to type." },
    { 14, "The hands tell you which finger to use." },
    { 15, "The keyboard tells you where the key" },
    { 16, "is located.  As you get better, try to" },
    { 17, "keep your eyes on the letter line as" },
    { 18, "much as you can." },
    { 20, "Check below the letter line to see what" },
    { 21, "you should stress: Speed or Accuracy." },
    { 23, "When you're ready to begin typing," },
};

} // namespace

void Desk::welcomeScreen()
{
    if (r.sessionCount > 1)
        return;
    Console& con = c.con();
    setNormalColour(c);
    con.cls();
    // The page has no screen id of its own: a learner sent back to the
    // list finds the roster screen drawn again.
    r.screenId = 0;
    con.locate(6, 1);
    con.spaces(indent);
    con.print("Welcome to ");
    con.print(keyboardName(r.keyboardLetter.view()));
    con.print(", ");
    con.print(r.userName.view());
    con.print(".");
    for (const auto& line : pageLines) {
        con.locate(line.row, 1);
        con.spaces(indent);
        con.print(line.text);
    }
    con.locate(24, 1);
    con.spaces(indent + 22);
    con.print("...press any key.");
    waitKey(c);
    runQuitDialogue();
}

} // namespace desk

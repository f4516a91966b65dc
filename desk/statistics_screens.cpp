// The summary "SESSION STATISTICS" (screen 7), opened from the View
// Statistics roster once the learner's records are loaded, and its key
// loop: F3 prints it, F10 opens the details, ESC goes to the main menu.
#include "common/record/key_codes.h"
#include "common/dialogues/key_line.h"
#include "common/routines/key_readers.h"
#include "common/dialogues/message_line.h"
#include "common/text/numeric.h"
#include "common/dialogues/prompts.h"
#include "desk/desk.h"
#include "common/learner_files/statistics_format.h"

#include <string_view>

namespace desk {

namespace {

constexpr int titleRow = 3;
constexpr int labelIndent = 15;
constexpr int valueColumn = 45;
constexpr int letterListShown = 13;

} // namespace

// Returns where control goes next: mainMenu after ESC, whatever detailsLoop returns after F10, and
// dispatch once a quit is confirmed or ending() holds. Help, instructions and printing come back
// into the loop.
LoopEnd Desk::statisticsLoop()
{
    clearKeyFlags();
    // With screen 7 already up, the title and key line stay and only the message row is cleared;
    // the figures are written again either way.
    if (r.screenId != 7)
        drawStatisticsScreen();
    else
        clearMessage(c);
    showSummary();
    for (;;) {
        clearKeyFlags();
        waitKey(c);
        // A message left by the previous key, such as a printer failure from printScreen, stays
        // readable until the next key arrives.
        clearMessage(c);
        switch (r.keyCode) {
        case keyCodes::f1:
            openHelp();
            break;
        case keyCodes::f2:
            openInstructions();
            break;
        case keyCodes::f3:
            printScreen();
            break;
        case keyCodes::esc:
            clearKeyFlags();
            return LoopEnd::mainMenu;
        case keyCodes::f10:
            return detailsLoop();
        default:
            // F7 and every other key do nothing here; Ctrl+C asks to quit.
            if (quitOnCtrlC() == CtrlCQuit::confirmed)
                return LoopEnd::dispatch;
            break;
        }
        // The viewers can run the quit dialogue themselves after Ctrl+C, so its outcome is tested
        // here and not only in the default case.
        if (ending() || quitConfirmed())
            return LoopEnd::dispatch;
    }
}

void Desk::drawStatisticsScreen()
{
    constexpr std::string_view title = "SESSION STATISTICS";
    beginScreen(22, titleRow, fnCenter(static_cast<int>(title.size())), title);
    // Each number is the 1-based column where that key's name starts in the text (F2 follows "F1
    // Help" and three blanks, at 11), so rewording the line means recounting them.
    drawKeyLine(c, "F1 Help   F2 Instructions   F3 Print Statistics   ESC Main Menu   F10 Details ",
        { { 1, "F1" }, { 11, "F2" }, { 29, "F3" }, { 51, "ESC" }, { 67, "F10" } });
    r.screenId = 7;
    c.helpTopic = 7;
}

void Desk::showSummary()
{
    Console& con = c.con();
    clearKeyFlags();
    // This clears the field in the record itself, before the typing time below is summed from it.
    r.sittingTypingMinutes = 0;
    showLearnerName();

    HoursMinutes session = splitMinutes(r.totalSessionMinutes);
    HoursMinutes typing = splitMinutes(r.totalTypingMinutes + r.sittingTypingMinutes);
    std::string_view level = levelNameOf(r.userLevel);
    // Pads from the cursor so that values line up: "Level" fills columns 16 to 20, leaving the
    // cursor at 21, and 45 - 21 = 24 blanks follow. A label longer than 29 characters would make
    // the count negative.
    auto label = [&](int row, std::string_view text) {
        con.locate(row, 1);
        con.spaces(labelIndent);
        con.print(text);
        con.spaces(valueColumn - con.column());
    };
    auto hoursAndMinutes = [&](HoursMinutes value) {
        con.printNumber(value.hours);
        con.print("hrs");
        con.printNumber(value.minutes);
        con.print("minutes");
    };

    label(7, "Keyboard");
    con.print(keyboardName(r.keyboardLetter.view()));
    label(8, "Level");
    con.print(level);
    label(10, "Number of Sessions");
    con.printNumber(r.sessionCount);
    label(11, "Total Session Time");
    hoursAndMinutes(session);
    label(12, "Total Typing Time");
    hoursAndMinutes(typing);
    label(14, "Best Speed");
    con.printNumber(r.bestSpeed);
    con.print("Words Per Minute (WPM)");
    label(15, "Average Speed");
    con.printNumber(r.averageSpeed);
    con.print("Words Per Minute (WPM)");
    label(16, "Best Accuracy");
    con.printNumber(r.bestAccuracy);
    con.print("%");
    label(17, "Average Accuracy");
    con.printNumber(r.averageAccuracy);
    con.print("%");
    label(19, "Fastest letters");
    // A list shorter than 13 letters, even an empty one, is printed as it is, since substr stops
    // at the end.
    con.print(r.fastestLetters.view().substr(0, letterListShown));
    label(20, "Slowest letters");
    con.print(r.slowestLetters.view().substr(0, letterListShown));
    // Blanks columns 1 to 39 (15 + 24) of the two rows under the figures; whatever stands further
    // right is kept.
    for (int row : { 21, 22 }) {
        con.locate(row, 1);
        con.spaces(labelIndent + 24);
    }
}

} // namespace desk

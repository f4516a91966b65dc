// The details screen "SESSION DETAILS" (screen 8): the learner's sittings,
// a page at a time, moved by half a page with PgUp and PgDn. A key typed
// while the rows are drawn is handled at once; when it does not move the
// page, the drawing goes on from the next row.
#include "common/record/key_codes.h"
#include "common/dialogues/key_line.h"
#include "common/routines/key_readers.h"
#include "common/dialogues/message_line.h"
#include "common/text/numeric.h"
#include "common/dialogues/prompts.h"
#include "desk/desk.h"
#include "common/learner_files/print_using.h"
#include "common/learner_files/statistics_format.h"

#include <string>

namespace desk {

namespace {

constexpr int titleRow = 3;
constexpr int firstPageRow = 10;
constexpr int rowColumn = 10;
constexpr int hintRow = 22;
constexpr int noSittingColumn = 13;

// PgUp and PgDn move the page by half its sittings.
constexpr int pageStep = sittingsPerPage / 2;

// The page's halves on rows 10..14 and 16..20; row 15 stays empty.
int screenRowOf(int k) { return k <= pageStep ? firstPageRow - 1 + k : firstPageRow + k; }

} // namespace

LoopEnd Desk::detailsLoop()
{
    clearKeyFlags();
    if (r.screenId != 8)
        drawDetailsScreen();
    else
        clearMessage(c);
    loopI = 0;
    pageFirst = 0;
    pageLast = 0;
    wantFirst = fnMax(1, r.sessionCount - sittingsPerPage + 1);
    wantLast = fnMax(1, r.sessionCount);

    for (;;) {
        bool keyWhileDrawing = false;
        if (r.sessionCount <= 0) {
            setNormalColour(c);
            c.con().locate(firstPageRow, noSittingColumn);
            c.con().print(" 1.");
        } else {
            int fromRow = 0;
            if (wantFirst == pageFirst && wantLast == pageLast) {
                // The page is shown already, or its drawing was stopped by
                // a key: go on from the next row.
                if (loopI != 0)
                    fromRow = loopI + 1;
            } else {
                pageFirst = wantFirst;
                pageLast = wantLast;
                pageMoves = static_cast<std::int16_t>((pageFirst > 1 ? 2 : 0) + (r.sessionCount > pageLast ? 1 : 0));
                sittingPage = {};
                readSittingSlots(pageFirst, pageLast);
                fromRow = 1;
                if (r.abortFlag == 1) {
                    // Reported where it failed. No rows are shown rather
                    // than rows of nothing or of the page before, and the
                    // next key tries again.
                    r.abortFlag = 0;
                    pageFirst = pageLast = pageMoves = loopI = 0;
                    fromRow = 0;
                    setNormalColour(c);
                    for (int row = firstPageRow; row <= hintRow; ++row)
                        clearRow(c, row);
                }
            }
            if (fromRow != 0) {
                for (loopI = static_cast<std::int16_t>(fromRow); loopI <= pageLast - pageFirst + 1; ++loopI) {
                    printDetailsRow(loopI);
                    readSpecialKeys(c);
                    if (c.lastKeyLength != 0) {
                        keyWhileDrawing = true;
                        break;
                    }
                }
                if (!keyWhileDrawing) {
                    loopI = 0;
                    showPageHint();
                }
            }
        }
        if (!keyWhileDrawing) {
            clearKeyFlags();
            waitKey(c);
            clearMessage(c);
        }
        // F3 prints once the stage is known to go on.
        bool print = false;
        switch (r.keyCode) {
        case keyCodes::f1:
            openHelp();
            break;
        case keyCodes::f2:
            openInstructions();
            break;
        case keyCodes::f3:
            print = true;
            break;
        case keyCodes::esc:
            clearKeyFlags();
            return LoopEnd::mainMenu;
        default:
            if (quitOnCtrlC() == CtrlCQuit::confirmed)
                return LoopEnd::dispatch;
            detailsPageKeys();
            break;
        }
        if (ending() || quitConfirmed())
            return LoopEnd::dispatch;
        if (print)
            printScreen();
    }
}

void Desk::drawDetailsScreen()
{
    Console& con = c.con();
    constexpr std::string_view title = "SESSION DETAILS";
    beginScreen(23, titleRow, fnCenter(static_cast<int>(title.size())), title);
    showLearnerName();
    con.locate(7, 1);
    con.print("                 SESSION                    SPEED            ACCURACY");
    con.locate(8, 1);
    con.print("        Number    Date     Length       Best   Average     Best  Average");
    drawDetailsKeyLine();
}

void Desk::drawDetailsKeyLine()
{
    setNormalColour(c);
    drawKeyLine(c, "F1 Help   F2 Instructions   F3 Print Statistics   ESC Main Menu               ",
        { { 1, "F1" }, { 11, "F2" }, { 29, "F3" }, { 51, "ESC" } });
    r.screenId = 8;
    c.helpTopic = 8;
}

void Desk::printDetailsRow(int k)
{
    const SittingPage& page = sittingPage;
    Console& con = c.con();
    int n = pageFirst + k - 1;
    std::string line = printUsing("###.   ", { n });
    line += formatDateCode(page.dateCode[k]);
    line += printUsing(" #### MIN     ", { page.sittingLength[k] });
    line += printUsing("### WPM  ", { page.sittingBestSpeed[k], page.sittingAverageSpeed[k] });
    line += "   ";
    line += printUsing("### %  ", { page.sittingBestAccuracy[k], page.sittingAverageAccuracy[k] });
    setNormalColour(c);
    con.locate(screenRowOf(k), rowColumn);
    con.print(line);
    clearToLineEnd(c);
}

// Screen 8 after help or the instructions: the rows of the page on
// display and its hint. Without sittings the page is the lone " 1."; a
// page that could not be read stays empty.
void Desk::redrawDetailsPage()
{
    if (pageLast == 0) {
        if (r.sessionCount <= 0) {
            setNormalColour(c);
            c.con().locate(firstPageRow, noSittingColumn);
            c.con().print(" 1.");
        }
    } else {
        for (int k = 1; k <= pageLast - pageFirst + 1; ++k)
            printDetailsRow(k);
        showPageHint();
    }
    loopI = 0;
}

void Desk::showPageHint()
{
    static constexpr std::string_view hints[] = {
        "",
        "Press PgDn for more.",
        "Press PgUp for more.",
        "Press PgUp or PgDn for more.",
    };
    std::string_view text = hints[pageMoves & 3];
    Console& con = c.con();
    con.locate(hintRow, 1);
    setNormalColour(c);
    con.spaces(fnCenter(static_cast<int>(text.size())));
    setReverseColour(c);
    con.print(text);
    setNormalColour(c);
    clearToLineEnd(c);
}

void Desk::detailsPageKeys()
{
    if (r.keyCode == keyCodes::pgDn && (pageMoves & 1) != 0) {
        wantFirst = fnMax(1, fnMin(pageFirst + pageStep, r.sessionCount - sittingsPerPage + 1));
        wantLast = fnMin(r.sessionCount, wantFirst + sittingsPerPage - 1);
    } else if (r.keyCode == keyCodes::pgUp && (pageMoves & 2) != 0) {
        wantFirst = fnPageStart(pageFirst);
        wantLast = fnMin(r.sessionCount, wantFirst + sittingsPerPage - 1);
    }
}

std::string Desk::formatDateCode(int code) const
{
    // The newest sitting's year reads the one-digit years of the page; a
    // file without a usable last-sitting date falls back on today's year.
    int anchor = yearOfMmddyy(lastDate);
    if (anchor == 0)
        anchor = static_cast<int>(basicVal(c.p.dateText().substr(6)));
    return desk::formatDateCode(code, anchor);
}

} // namespace desk

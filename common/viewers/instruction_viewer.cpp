// Paging through the instruction manual, with F1 for help and F3 to print.
#include "common/viewers/instruction_viewer.h"

#include "common/routines/delay.h"
#include "common/dialogues/disk_error.h"
#include "common/dialogues/field_editor.h"
#include "common/viewers/help_viewer.h"
#include "common/record/key_codes.h"
#include "common/dialogues/message_line.h"
#include "common/text/numeric.h"
#include "common/viewers/print_document.h"
#include "common/dialogues/prompts.h"
#include "common/record/qstr.h"
#include "common/viewers/text_page.h"

#include <string>

namespace {

constexpr int instructionFile = 3;
constexpr int maxParagraphs = 25;
constexpr int maxLastPage = 35;
constexpr int answerRow = 1;
constexpr int answerColumn = 70;
constexpr int answerLength = 2;
// Each letter stands as a lower and upper case pair, so the position found gives the paragraph
// number whichever case was typed; typedAnswer() depends on this order.
constexpr std::string_view paragraphLetters = "aAbBcCdDeEfFgGhHiIjJkKlLmMnNoOpPqQrRsStTuUvVwWxXyYzZ";

// Identifying numbers of the statements whose errors are reported.
constexpr int statementReadPage = 8210;

// Opens the instruction file for random access after reading its index
// head, unless it is open already.
FileStatus openInstructionFile(ProgramContext& c)
{
    SessionRecord& r = c.r;
    Files& files = c.p.files;
    // When the flag is set and the file is open, neither callback runs. Otherwise the first reads
    // the index by sequential input, and the second checks it once the file is open for random
    // access.
    return openIndexedFile(files, instructionFile, r.dataDrive.str() + "QUILLDK.SCR", r.instructionFileOpen, [&]() -> FileStatus {
        auto paragraphs = QD_TRY(inputIndexInteger(files, instructionFile, 1, maxParagraphs));
        for (int k = 1; k <= paragraphs; ++k) {
            auto page = QD_TRY(inputIndexInteger(files, instructionFile, 0, maxLastPage));
            r.paragraphPage[k] = page;
        }
        // This is the number of the last page, not a count: pages run from 0, so lastPage + 1
        // positions follow.
        auto lastPage = QD_TRY(inputIndexInteger(files, instructionFile, 0, maxLastPage));
        for (int i = 0; i <= lastPage; ++i) {
            auto position = QD_TRY(files.inputNumber(instructionFile));
            // A byte position must fit a single-precision real exactly.
            if (!(position >= 1.0 && position <= 16777216.0))
                return std::unexpected(fileError::illegalFunctionCall);
            r.pagePosition[i] = static_cast<float>(position);
        }
        // A paragraph starts on one of the pages.
        for (int k = 1; k <= paragraphs; ++k)
            if (r.paragraphPage[k] > lastPage)
                return std::unexpected(fileError::illegalFunctionCall);
        // Both values must be set before this callback returns, because the check that follows
        // takes its number of positions from r.pageCount.
        r.paragraphCount = paragraphs;
        r.pageCount = lastPage;
        return {};
    }, [&] {
        std::vector<double> positions(r.pagePosition, r.pagePosition + r.pageCount + 1);
        return checkPagePositions(files, instructionFile, positions);
    });
}

// Runs the viewer as a loop of steps: display() opens the file, showPage() prints the current
// page, and prompt() edits the answer and picks the next step. A new page goes back through
// display(), while a refused answer returns to prompt() with the page left on screen.
class InstructionViewer {
public:
    InstructionViewer(ProgramContext& context, ViewerCaller openedBy)
        : c(context)
        , r(context.r)
        , caller(openedBy)
    {
    }

    void run();

private:
    enum class Step { display, showPage, prompt, leave };

    Step display();
    Step showPage();
    Step prompt();
    Step typedAnswer();
    Step wrongAnswer();
    Step cannotOpen();
    void closeFile();
    void leave();
    void clearKeyFlags();

    ProgramContext& c;
    SessionRecord& r;
    ViewerCaller caller;
    // Runs from 0 to r.pageCount inclusive and indexes r.pagePosition, so every change must stay
    // in that range.
    std::int16_t currentPage = 0;
    std::string pageAnswer;
    std::int16_t savedScreenId = 0;
    std::int16_t savedHelpTopic = 0;
    std::int16_t savedMessageRow = 0;
    std::int16_t savedBottomRow = 0;
};

void InstructionViewer::run()
{
    savedScreenId = r.screenId;
    savedHelpTopic = c.helpTopic;
    savedMessageRow = r.messageRow;
    savedBottomRow = r.bottomRow;
    r.messageRow = 2;
    r.bottomRow = 2;
    r.screenId = instructionScreenId;
    c.helpTopic = 2;
    currentPage = 0;

    Step step = Step::display;
    while (step != Step::leave) {
        switch (step) {
        case Step::display:
            step = display();
            break;
        case Step::showPage:
            step = showPage();
            break;
        case Step::prompt:
            step = prompt();
            break;
        case Step::leave:
            break;
        }
    }
    // Failures end the loop too, so the caller's saved state is put back on each way out.
    leave();
}

InstructionViewer::Step InstructionViewer::display()
{
    setNormalColour(c);
    c.con().cls();
    // Runs again at each page change, but returns at once while the file is still open.
    if (!openInstructionFile(c))
        return cannotOpen();
    return Step::showPage;
}

InstructionViewer::Step InstructionViewer::showPage()
{
    auto lastLine = showTextPage(c, instructionFile, r.pagePosition[currentPage]);
    if (!lastLine) {
        diskErrorReport(c, lastLine.error(), statementReadPage);
        closeFile();
        pauseUnits(c, pauseAfterFailure);
        return Step::leave;
    }
    // Only a freshly shown page empties the answer; a refused one stays in the field to be
    // corrected.
    pageAnswer.clear();
    markKeyNames(c, *lastLine);
    return Step::prompt;
}

InstructionViewer::Step InstructionViewer::prompt()
{
    Console& con = c.con();
    c.fieldText = pageAnswer;
    clearKeyFlags();
    con.locate(answerRow, answerColumn);
    con.print(pageAnswer);
    c.fieldLength = answerLength;
    int length = static_cast<int>(pageAnswer.size());
    // The cursor goes after the text but stays inside the two-character field: column 70 when
    // empty, 71 after one character, and still 71 after two.
    con.locate(answerRow, answerColumn + length - (length == answerLength ? 1 : 0));
    editExisting(c);
    trimField(c);
    isNumericText(c);
    pageAnswer = c.fieldText;
    // Cleared only after the edit, so a message from wrongAnswer() stays up while the learner
    // types.
    clearMessage(c);

    // Ended by Enter or Tab.
    if (c.lastKeyLength == 1)
        return typedAnswer();

    switch (r.keyCode) {
    case keyCodes::f1:
        showHelp(c);
        setNormalColour(c);
        con.cls();
        // Help has replaced the page, so it is printed again; currentPage has not changed.
        return Step::showPage;
    case keyCodes::f10:
        return Step::leave;
    case keyCodes::f7:
        // Ctrl+C leaves as F10 does; F7 keeps the prompt.
        c.viewerLeftByCtrlC = c.p.lastKeyWasCtrlC();
        return c.viewerLeftByCtrlC ? Step::leave : Step::prompt;
    case keyCodes::f3:
        printDocument(c);
        return Step::prompt;
    case keyCodes::home:
        currentPage = 0;
        return Step::display;
    case keyCodes::end:
        currentPage = r.pageCount;
        return Step::display;
    case keyCodes::pgUp:
        // PgUp on page 0 stays there, and PgDn likewise stops at the last page.
        currentPage = fnMax(0, currentPage - 1);
        return Step::display;
    case keyCodes::pgDn:
        currentPage = fnMin(r.pageCount, currentPage + 1);
        return Step::display;
    default:
        // ESC and every other key, and an idle time-out, keep the prompt.
        return Step::prompt;
    }
}

InstructionViewer::Step InstructionViewer::typedAnswer()
{
    clearKeyFlags();
    if (c.validNumber) {
        float value = static_cast<float>(basicVal(pageAnswer));
        // Page 0 can't be typed; Home, PgUp or a paragraph letter may reach it. The range is
        // tested before rounding so that the result is a valid page.
        if (value >= 1.0f && value <= static_cast<float>(r.pageCount)) {
            currentPage = roundToInt16(value);
            return Step::display;
        }
        return wrongAnswer();
    }
    // A letter, or two letters found together, in the list of paragraph
    // letters; an empty answer names no paragraph.
    if (!pageAnswer.empty()) {
        std::size_t at = paragraphLetters.find(pageAnswer);
        // "c" is found at 4 and "C" at 5, and both give 3, as do "cC" and "Cd". "CD" is not in the
        // list and gives 0, which the next test refuses.
        int k = at == std::string_view::npos ? 0 : (static_cast<int>(at) + 2) / 2;
        if (k >= 1 && k <= r.paragraphCount) {
            currentPage = r.paragraphPage[k];
            return Step::display;
        }
    }
    return wrongAnswer();
}

InstructionViewer::Step InstructionViewer::wrongAnswer()
{
    std::string text = chr(219);
    text += " Enter a page number between 1 and";
    text += numberText(r.pageCount);
    text += " or a paragraph letter between A and ";
    // 64 is the code just before "A", so 3 paragraphs give "C". The index holds 1 to 25
    // paragraphs, which keeps this between "A" and "Y".
    text += static_cast<char>(64 + r.paragraphCount);
    text += ".";
    showMessage(c, text);
    return Step::prompt;
}

InstructionViewer::Step InstructionViewer::cannotOpen()
{
    showMessage(c, "Can't find instruction file, QUILLDK.SCR.");
    // An index that fails to read leaves the file open for sequential input, so it is closed here.
    closeFile();
    // leave() clears the screen next, so without the pause the message would vanish at once.
    pauseUnits(c, pauseAfterFailure);
    return Step::leave;
}

void InstructionViewer::closeFile()
{
    c.p.files.close(instructionFile);
    // With the flag at 0 the next opening reads the index afresh.
    r.instructionFileOpen = 0;
}

void InstructionViewer::leave()
{
    // Must come before redrawPreviousScreen(), which redraws nothing while the id is still the
    // instruction viewer's.
    r.screenId = savedScreenId;
    c.helpTopic = savedHelpTopic;
    // Every screen's drawing sets its own message row; putting the caller's
    // back keeps a caller that does not redraw from writing on row 2.
    r.messageRow = savedMessageRow;
    r.bottomRow = savedBottomRow;
    // The key that closed the viewer must not reach the caller as a key of its own.
    clearKeyFlags();
    setNormalColour(c);
    c.con().cls();
    // The help viewer redraws its own caller's screen.
    if (caller == ViewerCaller::helpViewer)
        return;
    redrawPreviousScreen(c);
}

void InstructionViewer::clearKeyFlags()
{
    r.keyCode = keyCodes::none;
    r.abortFlag = 0;
    c.lastKeyLength = 0;
}

} // namespace

void showInstructions(ProgramContext& c, ViewerCaller caller)
{
    // A new viewer for each call, so the manual opens at page 0 each time. The file may still be
    // open from an earlier visit, since leaving by F10 does not close it.
    InstructionViewer viewer(c, caller);
    viewer.run();
}

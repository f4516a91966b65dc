// Showing a help topic from the help file, with F2 to the manual.
#include "common/viewers/help_viewer.h"

#include "common/routines/delay.h"
#include "common/dialogues/disk_error.h"
#include "common/viewers/instruction_viewer.h"
#include "common/record/key_codes.h"
#include "common/routines/key_readers.h"
#include "common/dialogues/message_line.h"
#include "common/dialogues/prompts.h"
#include "common/viewers/text_page.h"

namespace {

constexpr int helpFile = 2;
constexpr int maxTopics = 15;

// Identifying numbers of the statements whose errors are reported.
constexpr int statementReadTopic = 8110;

// Opens the help file for random access after reading its index head,
// unless it is open already.
FileStatus openHelpFile(ProgramContext& c)
{
    SessionRecord& r = c.r;
    Files& files = c.p.files;
    return openIndexedFile(files, helpFile, r.dataDrive.str() + "QUILLDK.HLP", r.helpFileOpen, [&]() -> FileStatus {
        auto count = QD_TRY(inputIndexInteger(files, helpFile, 1, maxTopics));
        for (int t = 1; t <= count; ++t) {
            auto position = QD_TRY(inputIndexInteger(files, helpFile, 1, 32767));
            r.helpIndex[t] = position;
        }
        r.helpCount = count;
        return {};
    }, [&] {
        std::vector<double> positions(r.helpIndex + 1, r.helpIndex + 1 + r.helpCount);
        return checkPagePositions(files, helpFile, positions);
    });
}

// After a failure: the file is closed, so the next F1 opens it afresh.
void giveUp(ProgramContext& c)
{
    c.p.files.close(helpFile);
    c.r.helpFileOpen = 0;
    pauseUnits(c, pauseAfterFailure);
    redrawPreviousScreen(c);
}

} // namespace

void showHelp(ProgramContext& c)
{
    SessionRecord& r = c.r;
    setNormalColour(c);
    c.con().cls();
    if (!openHelpFile(c)) {
        // On the message row of the screen the learner came from.
        showMessage(c, "Can't find help file, QUILLDK.HLP.");
        giveUp(c);
        return;
    }
    // A topic the index does not hold has no position.
    double position = c.helpTopic >= 1 && c.helpTopic <= r.helpCount ? r.helpIndex[c.helpTopic] : 0;
    auto lastLine = showTextPage(c, helpFile, position);
    if (!lastLine) {
        diskErrorReport(c, lastLine.error(), statementReadTopic);
        giveUp(c);
        return;
    }
    markKeyNames(c, *lastLine);

    // Only F1 and Ctrl+C leave; F2 opens the instructions unless help was
    // called from them.
    for (;;) {
        waitKey(c);
        if (r.keyCode == keyCodes::f7 && c.p.lastKeyWasCtrlC()) {
            c.viewerLeftByCtrlC = true;
            break;
        }
        if (r.keyCode == keyCodes::f2 && r.screenId != instructionScreenId) {
            showInstructions(c, ViewerCaller::helpViewer);
            break;
        }
        if (r.keyCode == keyCodes::f1)
            break;
    }
    redrawPreviousScreen(c);
}

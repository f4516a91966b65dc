// The end of a sitting (state 5): the updating notice, a promotion written
// into the roster, and the sitting recorded in the learner's personal file.
#include "common/routines/delay.h"
#include "common/os/file_name.h"
#include "common/dialogues/prompts.h"
#include "common/record/key_codes.h"
#include "desk/desk.h"

namespace desk {

namespace {

constexpr int noticeRow = 22;

} // namespace

void Desk::recordLessonResults()
{
    // A termination request now is taken once the sitting is recorded.
    c.p.setSignalPolicy(SignalPolicy::finishFirst);
    setNormalColour(c);
    c.con().cls();
    updatingNotice();
    // The lesson may have found its word list on another drive; the
    // learner's file lies with the roster.
    r.dataDrive = r.rosterDrive;
    std::int64_t noticeShownAt = c.p.now();
    // Only a real level reaches the roster; anything else is no promotion.
    if (r.promotedLevel < 1 || r.promotedLevel > 3)
        r.promotedLevel = 0;
    // A lesson left with a confirmed quit is recorded only into a file
    // that is there.
    const bool quitLesson = r.keyCode == keyCodes::f7;
    if (r.promotedLevel > 0) {
        // The roster is read and written with flags of its own.
        r.keyCode = 0;
        r.abortFlag = 0;
        loadRoster();
        // Read again under the directory lock: what another tutor wrote
        // meanwhile stays.
        if (r.abortFlag == 0) {
            std::optional<DirectoryLock> lock = lockLearnerDirectory();
            if (lock && rereadRoster())
                if (int k = roster_.indexOfLearner(r.currentUser, r.userFile.view()); k != 0) {
                    roster_.setLevel(k, r.promotedLevel);
                    saveRoster();
                }
        }
        r.userLevel = r.promotedLevel;
        r.promotedLevel = 0;
    }
    // The lesson's journal goes once its sitting is in the learner's
    // file; a sitting that could not be written stays in it for a later
    // try.
    if (recordSitting(quitLesson))
        removeJournal();
    holdReadable(c, noticeShownAt);
    clearKeyFlags();
    r.state = stages::backToMenu;
    c.p.setSignalPolicy(SignalPolicy::endAtOnce);
}

void Desk::updatingNotice()
{
    Console& con = c.con();
    con.locate(noticeRow, 1);
    setNormalColour(c);
    con.spaces(21);
    con.print(updatingRecordsText);
    setBlinkingColour(c);
    con.print("Wait");
    setNormalColour(c);
    c.messageShown = 1;
}

} // namespace desk

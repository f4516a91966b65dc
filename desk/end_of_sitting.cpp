// The end of a sitting (state 5): the updating notice, a promotion written
// into the roster, and the sitting recorded in the learner's personal file.
#include "common/routines/delay.h"
#include "common/os/file_name.h"
#include "common/dialogues/prompts.h"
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
    if (r.promotedLevel > 0) {
        // The roster is read and written with the flags of its own; the
        // sitting is then recorded with those the lesson handed over (a
        // confirmed quit must still be seen as one).
        std::int16_t keyCode = r.keyCode;
        std::int16_t abortFlag = r.abortFlag;
        r.keyCode = 0;
        r.abortFlag = 0;
        loadRoster();
        // Read again under the directory lock: what another tutor wrote
        // meanwhile stays.
        if (r.abortFlag == 0) {
            std::optional<DirectoryLock> lock = lockLearnerDirectory();
            if (lock && rereadRoster())
                if (int k = rosterIndexOfLearner(); k != 0) {
                    roster[static_cast<std::size_t>(k)].rosterLevel = r.promotedLevel;
                    saveRoster();
                }
        }
        r.userLevel = r.promotedLevel;
        r.promotedLevel = 0;
        r.keyCode = keyCode;
        r.abortFlag = abortFlag;
    }
    // The lesson's journal goes once its sitting is in the learner's
    // file; a sitting that could not be written stays in it for a later
    // try.
    if (recordSitting())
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

// The roster entry of the learner of this sitting: `currentUser` when its
// file is the learner's, else the entry that names the learner's file, else
// 0 (the roster no longer holds the learner, so nothing is promoted there).
int Desk::rosterIndexOfLearner() const
{
    if (r.currentUser >= 1 && r.currentUser <= userCount
        && equalIgnoringCase(roster[static_cast<std::size_t>(r.currentUser)].rosterFile, r.userFile.view()))
        return r.currentUser;
    return rosterIndexOfFile(r.userFile.view());
}

int Desk::rosterIndexOfFile(std::string_view file) const
{
    for (int k = 1; k <= userCount; ++k)
        if (equalIgnoringCase(roster[static_cast<std::size_t>(k)].rosterFile, file))
            return k;
    return 0;
}

} // namespace desk

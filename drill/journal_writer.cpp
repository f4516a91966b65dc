// The lesson's journal: after every scored line the session record, as a
// confirmed quit at that moment would hand it to desk, goes into the
// learner's journal file, so a lesson cut short is still recorded.
#include "common/learner_files/sitting_journal.h"
#include "common/dialogues/quit_dialogue.h"
#include "common/routines/clock_functions.h"
#include "drill/drill.h"

namespace drill {

void Drill::writeJournal()
{
    SessionRecord& r = c.r;
    if (r.userFile.empty())
        return;
    SittingJournal journal;
    journal.lines = ++journalLines;
    journal.endClock = r.clockEnd; // the last key of the line
    journal.endDate = c.p.dateText();
    // What leaving the lesson would do, on a copy: rank the letters and
    // check for promotion, with the flags of a confirmed quit.
    journal.record = r;
    model_.rankLettersInto(journal.record);
    journal.record.promotedLevel = model_.promotedLevelNow();
    markConfirmedQuit(journal.record);
    // Beside the learner's file, with the roster: the word list may have
    // come from another drive. A journal that cannot be written costs the
    // lesson nothing: the sitting is recorded at its end as always.
    (void)c.p.files.replaceFile(r.rosterDrive.str() + journalNameOf(r.userFile.view()), encodeJournal(journal));
}

} // namespace drill

// Lessons cut short: desk records the journal that an interrupted lesson
// left (as a confirmed quit would have recorded it), sets a damaged one
// aside, and removes the journal once a sitting is recorded.
#include "common/learner_files/sitting_journal.h"
#include "common/dialogues/disk_error.h"
#include "common/dialogues/message_line.h"
#include "common/routines/delay.h"
#include "common/os/file_locks.h"
#include "common/os/file_name.h"
#include "common/record/key_codes.h"
#include "common/text/mbf.h"
#include "desk/desk.h"
#include "desk/messages.h"
#include "desk/statement_ids.h"

namespace desk {

bool Desk::recoverJournal(const RosterEntry& entry, bool pause)
{
    Files& files = c.p.files;
    const std::string prefix = r.dataDrive.str();
    if (!isLearnerFileName(entry.rosterFile))
        return false;
    const std::string journal = prefix + journalNameOf(entry.rosterFile);
    if (!files.exists(journal))
        return false;
    // A journal of a lesson still going on in another tutor is not ours.
    auto dir = files.directoryFor(journal);
    auto free = dir ? lessonLock::isFree(*dir, entry.rosterFile) : std::unexpected(dir.error());
    if (!free || !*free)
        return false;

    // The journal is recorded beside whatever the screen is doing: it
    // reports what goes wrong, and leaves the record's flags as they are.
    LockResult lock = Roster::lock(files, rosterPath());
    if (!lock) {
        reportLockFailure(lock.error());
        return false;
    }
    auto blob = files.readFile(journal);
    if (!blob)
        return false; // there, but not to be read now: left for a later try
    std::optional<SittingJournal> j = decodeJournal(*blob);
    if (!j || !equalIgnoringCase(j->record.userFile.view(), entry.rosterFile)) {
        // Reported once: set aside, it is never found again.
        std::string aside = prefix + setAsideNameOf(journalNameOf(entry.rosterFile));
        (void)files.remove(aside);
        if (FileStatus moved = files.rename(journal, aside); !moved)
            diskErrorReport(c, moved.error(), statement::recordJournal);
        else
            showMessage(c, message::journalDamaged);
        c.messageShown = 1;
        if (pause)
            pauseUnits(c, readingPause);
        return false;
    }
    // The sitting is recorded already when the learner's count moved on
    // from the one the lesson started with (a kill after the recording,
    // before the journal was removed); a learner file that is gone gets
    // nothing made anew, as after a quit.
    const std::string learnerFile = prefix + entry.rosterFile;
    auto learner = files.readFile(learnerFile);
    if (!learner || learner->size() < static_cast<std::size_t>(recordLength)
        || int16At(*learner, sessionCountOffset) != j->record.sessionCount) {
        (void)files.remove(journal);
        return false;
    }

    SessionRecord& s = j->record;
    s.dataDrive = r.dataDrive;
    if (s.promotedLevel >= 2 && s.promotedLevel <= 3 && readRosterAgain()) {
        if (int k = roster_.indexOfFile(entry.rosterFile); k != 0) {
            roster_.setLevel(k, s.promotedLevel);
            if (writeRoster(true) && equalIgnoringCase(r.userFile.view(), entry.rosterFile))
                r.userLevel = s.promotedLevel;
        }
    }
    if (writeSitting(s, SittingEnd { j->endClock, j->endDate }, s.keyCode == keyCodes::f7) == SittingWrite::failed)
        return false; // the journal keeps the sitting for a later try
    (void)files.remove(journal);
    showMessage(c, "Your last lesson was interrupted; its " + std::to_string(j->lines) + " lines have been recorded.");
    if (pause)
        pauseUnits(c, readingPause);
    return true;
}

void Desk::recoverInterruptedLessons()
{
    // The roster is read again while journals are recorded: go by a copy.
    const Roster entries = roster_;
    for (int k = 1; k <= entries.count(); ++k)
        recoverJournal(entries.entry(k), false);
}

void Desk::removeJournal()
{
    if (isLearnerFileName(r.userFile.view()))
        (void)c.p.files.remove(r.dataDrive.str() + journalNameOf(r.userFile.view()));
}

} // namespace desk

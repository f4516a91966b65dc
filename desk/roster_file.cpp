// The roster file QDCOADIR.QDD on desk's screens: finding it, asking for a
// new one, and telling the learner what reading and rewriting it found.
#include "common/dialogues/ask_yes_no.h"
#include "common/dialogues/data_drive.h"
#include "common/routines/delay.h"
#include "common/dialogues/disk_error.h"
#include "common/record/key_codes.h"
#include "common/routines/key_readers.h"
#include "common/dialogues/message_line.h"
#include "common/os/file_locks.h"
#include "common/os/file_name.h"
#include "common/text/numeric.h"
#include "desk/desk.h"
#include "desk/messages.h"
#include "desk/statement_ids.h"


namespace desk {

namespace {

// Delay units the report of an unreadable drive stands before the roster's
// own message follows it.
constexpr int refusedRosterPause = 3000;

} // namespace

RosterReady Desk::ensureRosterLoaded()
{
    if (roster_.loaded())
        return RosterReady::yes;
    loadRoster();
    if (ending())
        return RosterReady::dispatch;
    // Without a roster nothing can be done: a quit confirmed at its
    // question (F7 or Ctrl+C, then yes) leaves the tutor, as Exit does.
    if (quitConfirmed()) {
        c.endRequest.ask(exitProgram());
        return RosterReady::dispatch;
    }
    if (r.abortFlag == 1) {
        showMessage(c, message::mustHaveRoster);
        pauseUnits(c, 200);
        return RosterReady::redraw;
    }
    return RosterReady::yes;
}

void Desk::loadRoster()
{
    Files& files = c.p.files;
    for (;;) {
        c.con().locate(r.messageRow, 1);
        int refused = 0;
        if (findDataDrive(c, rosterFileName, &refused)) {
            // An empty roster (a create cut short) is a missing one.
            auto length = files.length(1);
            if (!length || *length > 0) {
                r.rosterDrive = r.dataDrive;
                FileResult<RosterReading> reading = roster_.read(files, 1);
                if (!reading) {
                    reportRosterUnread(reading.error(), statement::rosterHeader);
                    r.abortFlag = 1;
                    return;
                }
                showRosterReading(*reading, statement::rosterEntry, true);
                r.abortFlag = 0;
                removeStaleTemporaryRoster();
                return;
            }
            files.close(1);
        }
        // A drive that may hold the roster but cannot be read is reported;
        // a new roster is never offered over it.
        if (refused != 0) {
            files.close(1);
            diskErrorReport(c, refused, statement::searchRoster);
            pauseUnits(c, refusedRosterPause);
            r.abortFlag = 1;
            return;
        }
        showMessage(c, message::rosterMissing);
        c.con().locate(r.messageRow + 1, 1);
        int answer = askYesNo(c);
        clearRows(c, r.messageRow);
        if (answer == 0 && (r.keyCode == keyCodes::f1 || r.keyCode == keyCodes::f2)) {
            r.keyCode == keyCodes::f1 ? openHelp() : openInstructions();
            if (ending()) {
                files.close(1);
                r.abortFlag = 1;
                return;
            }
            continue; // the screen drawn again, and the question on it
        }
        if (answer == 0 || r.keyCode == keyCodes::esc || quitConfirmed()) {
            files.close(1);
            r.abortFlag = 1;
            return;
        }
        if (answer > 2)
            continue; // the drives are searched again
        if (!makeNewRoster()) {
            r.abortFlag = 1;
            return;
        }
    }
}

// A temporary roster is what a rewrite cut short before its rename (a kill
// during an add, a delete or a promotion) left beside the roster it was to
// replace. Once that roster reads whole the temporary is stale and goes,
// under the directory lock, so that another tutor's rewrite in progress
// keeps its own.
void Desk::removeStaleTemporaryRoster()
{
    Files& files = c.p.files;
    const std::string name = r.rosterDrive.str() + std::string(temporaryRosterName);
    auto dir = files.directoryFor(name);
    if (!dir)
        return;
    auto lock = DirectoryLock::take(*dir, std::chrono::milliseconds(0));
    if (lock)
        files.removeLeftTemporary(name);
}

void Desk::reportRosterUnread(const FileError& error, int statementId)
{
    c.messageShown = 1;
    diskErrorReport(c, error, statementId);
}

// Reports what a reading of the roster found: a header rebuilt from the
// entries, the first damaged line, entries past the tenth left out
// (`report` false keeps the last two quiet).
void Desk::showRosterReading(const RosterReading& reading, int statementId, bool report)
{
    if (reading.headerError != 0) {
        c.messageShown = 1;
        diskErrorReport(c, reading.headerError, statement::rosterHeader);
        roster_.stamp(c.p.dateText(), c.p.timeText());
    }
    if (reading.damageError != 0 && report) {
        c.messageShown = 1;
        diskErrorReport(c, reading.damageError, statementId);
        if (reading.damagedLine != 0)
            reportKeptLines(reading.damagedLine, reading.damagedName);
    }
    userId = roster_.nextUserId();
    if (reading.tooMany && report)
        showMessage(c, message::tooManyLearners);
}

// Names the first damaged line below the disk error report: the learner
// when the line shows a name, the line number always.
void Desk::reportKeptLines(int lineNumber, const std::string& name)
{
    int others = roster_.unreadableLines() - 1;
    std::string text = "Roster line " + std::to_string(lineNumber);
    if (!name.empty())
        text += " (" + name + ")";
    if (others > 0)
        text += " and " + std::to_string(others) + " more";
    text += others > 0 ? " cannot be read; they are kept as they are." : " cannot be read; it is kept as it is.";
    Console& con = c.con();
    con.locate(r.messageRow + 1, 1);
    con.spaces(fnCenter(static_cast<int>(text.size())));
    con.print(text);
    clearToLineEnd(c);
    c.messageShown = 1;
    pauseUnits(c, readingPause);
}

// Reads the roster again where it was found, under the directory lock,
// without reporting again what its first reading reported. A roster that
// is gone is a failure (nothing is written then).
bool Desk::readRosterAgain()
{
    auto reading = roster_.reread(c.p.files, rosterPath());
    if (!reading) {
        reportRosterUnread(reading.error().error, reading.error().unopened ? statement::rereadRoster : statement::rosterHeader);
        return false;
    }
    showRosterReading(*reading, statement::rosterEntry, false);
    return true;
}

bool Desk::rereadRoster()
{
    bool read = readRosterAgain();
    r.abortFlag = read ? 0 : 1;
    return read;
}

void Desk::reportLockFailure(const LockFailure& failure)
{
    c.messageShown = 1;
    if (failure.reason == LockRefusal::heldElsewhere) {
        showMessage(c, message::directoryBusy);
        pauseUnits(c, readingPause);
    } else {
        diskErrorReport(c, failure.error, statement::lockDirectory);
    }
}

std::optional<DirectoryLock> Desk::lockLearnerDirectory()
{
    LockResult lock = Roster::lock(c.p.files, rosterPath());
    if (lock)
        return std::move(*lock);
    r.abortFlag = 1;
    reportLockFailure(lock.error());
    return std::nullopt;
}

// Makes the empty roster on the current drive; a failure is reported and
// tried again after a key, unless the learner quits (false).
bool Desk::makeNewRoster()
{
    Files& files = c.p.files;
    for (;;) {
        // Made whole or not at all. Under the lock a roster another tutor
        // has just made is kept; an empty one (a create cut short) is not.
        FileStatus made = std::unexpected(0);
        bool locked = false;
        {
            r.dataDrive = "";
            // The lock's failure is reported by the lock itself.
            std::optional<DirectoryLock> lock = lockLearnerDirectory();
            locked = lock.has_value();
            FileResult<std::string> existing = locked ? files.readFile(rosterFileName) : FileResult<std::string>(std::unexpected(0));
            if (existing && !existing->empty())
                made = {};
            else if (locked)
                made = files.replaceFile(rosterFileName, Roster({ 0, 1, c.p.dateText(), c.p.timeText() }).text(), temporaryRosterName);
        }
        if (made) {
            // It is on the current drive, so the search must start there
            // even when the roster was last found on another drive.
            r.dataDrive = "";
            r.rosterDrive = "";
            r.abortFlag = 0;
            return true;
        }
        if (locked)
            reportWriteFailure(made.error().number, "QDCOADIR.QDD.", statement::newRoster);
        // The report stands until a key is pressed; a quit gives up.
        r.abortFlag = 0;
        r.keyCode = 0;
        waitKey(c);
        runQuitDialogue();
        clearRows(c, r.messageRow);
        files.close(1);
        if (ending() || quitConfirmed())
            return false;
    }
}

// Every rewrite, whether it got written or not, leaves the roster to be
// read again by its next use.
void Desk::saveRoster(bool flush)
{
    // A roster that could not be read is never written over.
    if (r.abortFlag == 1) {
        roster_.forget();
        c.p.files.close(1);
    } else if (!writeRoster(flush)) {
        r.abortFlag = 1;
    }
}

bool Desk::writeRoster(bool flush)
{
    roster_.forget();
    c.p.files.close(1);
    FileStatus written = roster_.save(c.p.files, rosterPath(), flush);
    if (!written) {
        reportWriteFailure(written.error().number, "QDTEMPD.QDD.", statement::writeTemporary);
        // Shown long enough to read before the screen moves on.
        pauseUnits(c, readingPause);
    }
    return written.has_value();
}

std::string Desk::rosterPath() const { return r.dataDrive.str() + std::string(rosterFileName); }

void Desk::reportNoRoom(std::string_view fileName)
{
    std::string text(message::noRoomOnDisk);
    text += fileName;
    showMessage(c, text);
}

void Desk::reportWriteFailure(int errorNumber, std::string_view shownName, int statementId)
{
    c.messageShown = 1;
    if (isDiskFull(errorNumber))
        reportNoRoom(shownName);
    else
        diskErrorReport(c, errorNumber, statementId);
}

} // namespace desk

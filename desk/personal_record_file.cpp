// The learner's personal record file on desk's screens: its name, building
// it for a new learner, loading it into the session record, recording a
// sitting, and reading pages of the sitting history, each through the
// LearnerFile and followed by what the learner is told of it.
#include "common/learner_files/letter_orders.h"
#include "common/routines/clock_functions.h"
#include "common/routines/delay.h"
#include "common/routines/key_readers.h"
#include "common/dialogues/disk_error.h"
#include "common/record/key_codes.h"
#include "common/dialogues/message_line.h"
#include "common/os/file_locks.h"
#include "common/os/file_name.h"
#include "desk/desk.h"
#include "desk/messages.h"
#include "desk/statement_ids.h"

#include <algorithm>

namespace desk {

bool Desk::learnerFileTaken(std::string_view fileName)
{
    return roster_.indexOfFile(fileName) != 0 || c.p.files.exists(r.dataDrive.str() + std::string(fileName));
}

// userFile for a new learner. A name already taken, by a roster entry or
// by a file on the drive, moves on to the next learner-number part, so no
// learner's file is ever written over. No free name leaves userFile empty.
void Desk::makeFileName()
{
    std::string composed = composeFileName(madeDate, userId, r.userName.view(), madeTime);
    r.userFile = "";
    for (int step = 0; step < 100; ++step) {
        std::string candidate = withNumberPart(composed, userId + step);
        if (!learnerFileTaken(candidate)) {
            r.userFile = candidate;
            return;
        }
    }
}

bool Desk::rosterHasRoom()
{
    if (roster_.count() < r.rosterCapacity)
        return true;
    showMessage(c, message::rosterFull);
    pauseUnits(c, 200);
    return false;
}

void Desk::buildPersonalFile()
{
    Files& files = c.p.files;
    c.con().locate(r.messageRow, 1);
    ClockBytes now = timeOfDay(c);
    r.clockNow = now;
    r.madeClock = std::string(now.begin(), now.end());
    madeTime = c.p.timeText();
    madeDate = c.p.dateText();

    // The roster is read again under the directory lock, so a learner
    // another tutor added meanwhile is kept and the new one gets a free
    // number and file name.
    std::optional<DirectoryLock> lock = lockLearnerDirectory();
    if (!lock || !rereadRoster())
        return;
    if (!rosterHasRoom()) {
        r.abortFlag = 1;
        return;
    }
    // The new learner's number is the one the roster gives out next.
    userId = roster_.nextUserId();
    makeFileName();
    if (r.userFile.empty()) {
        r.abortFlag = 1;
        diskErrorReport(c, fileError::fileAlreadyExists, statement::noFreeFileName);
        return;
    }

    // The file takes its name just before the roster that names it is
    // renamed into place, so a kill leaves no learner file without its
    // entry but in that instant.
    FileResult<Files::StagedFile> staged
        = learnerFile().stageNew(r.userName.view(), userId, madeDate, r.madeClock.view(), r.keyboardLetter.view());
    if (!staged) {
        r.abortFlag = 1;
        reportWriteFailure(staged.error().number, shownFileName(r.userFile.view()) + ".", statement::buildFile);
        // Shown long enough to read before the form comes back.
        pauseUnits(c, readingPause);
        return;
    }
    c.messageShown = 1;
    showMessage(c, message::buildingFile);
    std::int64_t buildingShownAt = c.p.now();

    roster_.add({ r.userName.str(), r.userFile.str(), 0, madeDate, madeTime, r.keyboardLetter.str(), r.userLevel });
    roster_.stageLearnerFile(*staged);
    saveRoster();
    // A roster that could not be rewritten names no file for the new
    // learner: the file just made is removed again.
    if (!roster_.discardStagedLearnerFile(files) && r.abortFlag == 1) {
        (void)files.remove(r.dataDrive.str() + r.userFile.str());
    }
    holdReadable(c, buildingShownAt);
}

LearnerFile Desk::learnerFile()
{
    return LearnerFile(c.p.files, r.dataDrive.view(), r.userFile.view());
}

// Tells the learner why the file could not be opened: missing, or refused
// (the disk error report).
void Desk::reportUnopenedLearnerFile(int errorNumber, int statementId)
{
    if (errorNumber == fileError::fileNotFound)
        showMessage(c, message::cantFindUserFile);
    else
        diskErrorReport(c, errorNumber, statementId);
    r.abortFlag = 1;
    c.p.files.close(1);
}

// A file that could not be opened is reported as such; any other failure
// gets the disk error report.
void Desk::reportLearnerFileFailure(const LearnerFileFailure& failure)
{
    if (failure.unopened)
        return reportUnopenedLearnerFile(failure.error.number, failure.statementId);
    diskErrorReport(c, failure.error, failure.statementId);
    r.abortFlag = 1;
    c.p.files.close(1);
}

void Desk::loadPersonalRecords()
{
    auto loaded = learnerFile().load(r.keyboardLetter.view());
    if (!loaded)
        return reportLearnerFileFailure(loaded.error());
    applyHeader(r, loaded->header);
    lastDate = loaded->header.lastDate;
    if (r.sessionCount <= 0) {
        // The blank letter orders are those of this learner's layout.
        resetLetterOrders(r);
        return;
    }
    showMessage(c, message::loadingRecords);
    applyStatistics(r, *loaded->statistics);
}

bool Desk::recordSitting() { return recordSitting(r.keyCode == keyCodes::f7); }

bool Desk::recordSitting(bool quitLesson)
{
    SittingEnd end { timeOfDay(c), c.p.dateText() };
    std::optional<DirectoryLock> lock;
    if (isLearnerFileName(r.userFile.view())) {
        lock = lockLearnerDirectory();
        if (!lock)
            return false;
    }
    SittingWrite written = writeSitting(r, end, quitLesson);
    if (written != SittingWrite::recorded)
        r.abortFlag = 1;
    return written != SittingWrite::failed;
}

// Records the sitting that `s` holds (the session record, or a lesson's
// journal) into the learner's file; `quitLesson`: the lesson was left with
// a confirmed quit. The caller holds the directory lock. What went wrong
// is reported here; what it means for the stage is up to the caller.
Desk::SittingWrite Desk::writeSitting(const SessionRecord& s, const SittingEnd& end, bool quitLesson)
{
    auto fail = [&](const LearnerFileFailure& failure) {
        reportWriteFailure(failure.error.number, shownFileName(s.userFile.view()) + ".", failure.statementId);
        // Shown long enough to read before the main menu comes back.
        pauseUnits(c, readingPause);
        c.p.files.close(1);
        return SittingWrite::failed;
    };
    // The sitting is not recorded: that stays on the screen until a key.
    if (!isLearnerFileName(s.userFile.view())) {
        showMessage(c, message::cantFindUserFile);
        holdUntilKey(c);
        return SittingWrite::failed;
    }
    LearnerFile file(c.p.files, s.dataDrive.view(), s.userFile.view());
    FileResult<bool> present = file.present();
    if (!present)
        return fail({ present.error(), statement::reopenForSitting });
    if (!*present) {
        showMessage(c, message::cantFindUserFile);
        // After a quit from the lesson nothing is made anew; otherwise the
        // sitting goes into a new file, as a random-access open would make.
        if (quitLesson) {
            holdUntilKey(c);
            return SittingWrite::failed;
        }
    }
    SittingOutcome outcome = file.recordSitting(s, end, *present);
    if (outcome.times) {
        r.clockStart = outcome.times->start;
        r.clockEnd = outcome.times->end;
        r.elapsed = outcome.times->elapsed;
    }
    if (outcome.failure)
        return fail(*outcome.failure);
    return *present ? SittingWrite::recorded : SittingWrite::madeAnew;
}

void Desk::readSittingSlots(int first, int last)
{
    if (auto read = learnerFile().readSittings(first, last, sittingPage); !read)
        reportLearnerFileFailure(read.error());
}

void resetLetterOrders(SessionRecord& r)
{
    r.letterOrder[0] = frequencyOrder;
    r.letterOrder[1] = teachingOrderOf(r.keyboardLetter);
    r.letterOrder[2] = "";
    r.letterOrder[3] = "";
    r.letterOrder[4] = "";
    r.fullOrder = r.letterOrder[1];
    r.drillSet = "";
    r.setSuffix = " \r";
    r.setSuffixLength = 2;
}

void resetLetterStatistics(SessionRecord& r)
{
    std::fill(&r.phaseStats[0][0], &r.phaseStats[0][0] + 32, 0.0f);
    std::fill(&r.charTime[0][0], &r.charTime[0][0] + 256, 0.0f);
    std::fill(&r.charCount[0][0], &r.charCount[0][0] + 256, 0.0f);
    std::fill(std::begin(r.charErrors), std::end(r.charErrors), 0.0f);
    std::fill(std::begin(r.letterProgress), std::end(r.letterProgress), std::int16_t { 0 });
    std::fill(&r.pace[0][0], &r.pace[0][0] + 10, std::int16_t { 0 });
}

} // namespace desk

// The learner's personal record file: its name, building it for a new
// learner, loading it into the session record, recording a sitting, and
// reading pages of the sitting history.
#include "common/learner_files/letter_orders.h"
#include "common/routines/clock_functions.h"
#include "common/routines/delay.h"
#include "common/routines/key_readers.h"
#include "common/dialogues/disk_error.h"
#include "common/record/key_codes.h"
#include "common/dialogues/message_line.h"
#include "common/text/numeric.h"
#include "common/os/file_locks.h"
#include "common/os/file_name.h"
#include "common/text/mbf.h"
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

    files.close(1);
    std::string name = r.dataDrive.str() + r.userFile.str();
    std::string contents = newHeaderRecord(r.userName.view(), userId, madeDate, r.madeClock.view(), r.keyboardLetter.view());
    contents.resize(static_cast<std::size_t>(newFileRecords) * recordLength, '\0');
    // Made whole beside its name, never through a symlink; it takes its
    // name just before the roster that names it is renamed into place, so
    // a kill leaves no learner file without its entry but in that instant.
    FileResult<Files::StagedFile> staged = files.exists(name) ? std::unexpected(fileError::fileAlreadyExists) : files.stageFile(name, contents);
    if (FileStatus built = staged ? FileStatus {} : std::unexpected(staged.error()); !built) {
        r.abortFlag = 1;
        reportWriteFailure(built.error(), shownFileName(r.userFile.view()) + ".", statement::buildFile);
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
        (void)files.remove(name);
    }
    holdReadable(c, buildingShownAt);
}

// Opens the learner's file as file 1 when it is there; a file of any other
// name than our own form counts as missing (53). A file that is there but
// cannot be opened gives its own error.
FileStatus Desk::openLearnerFile(int length)
{
    Files& files = c.p.files;
    files.close(1);
    if (!isLearnerFileName(r.userFile.view()))
        return std::unexpected(fileError::fileNotFound);
    std::string name = r.dataDrive.str() + r.userFile.str();
    if (auto where = files.resolveForRead(name); !where)
        return std::unexpected(where.error());
    return files.open(1, name, OpenMode::Random, length);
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

void Desk::loadPersonalRecords()
{
    Files& files = c.p.files;
    auto fail = [&](int errorNumber, int site) {
        diskErrorReport(c, errorNumber, site);
        r.abortFlag = 1;
        files.close(1);
    };
    if (FileStatus opened = openLearnerFile(recordLength); !opened)
        return reportUnopenedLearnerFile(opened.error(), statement::loadRecords);
    auto length = files.length(1);
    if (!length)
        return fail(length.error(), statement::loadRecords);
    if (*length < static_cast<std::int64_t>(statisticsRecords) * recordLength)
        return fail(fileCutShort, statement::damagedRecords);
    StatisticsRecords records;
    for (int n = 1; n <= statisticsRecords; ++n) {
        auto record = files.getRecord(1, n);
        if (!record)
            return fail(record.error(), statement::loadRecords);
        records[static_cast<std::size_t>(n)] = *record;
    }
    // Everything is checked before anything reaches the session record.
    auto readSlot = [&files](std::int64_t at) -> std::expected<std::string, int> {
        auto record = files.getRecord(1, at / recordLength + 1);
        if (!record)
            return std::unexpected(record.error());
        return record->substr(static_cast<std::size_t>(at % recordLength), slotLength);
    };
    auto decoded = decodePersonalRecords(records, *length, r.keyboardLetter.view(), readSlot);
    if (!decoded) {
        bool damaged = decoded.error() == fileMismatch || decoded.error() == fileCutShort;
        return fail(decoded.error(), damaged ? statement::damagedRecords : statement::loadRecords);
    }

    applyHeader(r, decoded->header);
    lastDate = decoded->header.lastDate;
    if (r.sessionCount <= 0) {
        files.close(1);
        // The blank letter orders are those of this learner's layout.
        resetLetterOrders();
        return;
    }
    showMessage(c, message::loadingRecords);
    applyStatistics(r, *decoded->statistics);
    files.close(1);
}

bool Desk::recordSitting()
{
    SittingEnd end { timeOfDay(c), c.p.dateText() };
    std::optional<DirectoryLock> lock;
    if (isLearnerFileName(r.userFile.view())) {
        lock = lockLearnerDirectory();
        if (!lock)
            return false;
    }
    return writeSitting(r, end);
}

// Records the sitting that `s` holds (the session record, or a lesson's
// journal) into the learner's file. The caller holds the directory lock.
// The file is read whole, the new one made in memory and written beside it
// and renamed over it, so a kill leaves the old sitting count with the old
// contents or the new count with the new.
bool Desk::writeSitting(const SessionRecord& s, const SittingEnd& end)
{
    Files& files = c.p.files;
    auto fail = [&](int errorNumber, int site) {
        reportWriteFailure(errorNumber, shownFileName(s.userFile.view()) + ".", site);
        // Shown long enough to read before the main menu comes back.
        pauseUnits(c, readingPause);
        r.abortFlag = 1;
        files.close(1);
        return false;
    };
    // The sitting is not recorded: that stays on the screen until a key.
    if (!isLearnerFileName(s.userFile.view())) {
        showMessage(c, message::cantFindUserFile);
        r.abortFlag = 1;
        holdUntilKey(c);
        return false;
    }
    std::string name = s.dataDrive.str() + s.userFile.str();
    auto where = files.resolveForRead(name);
    if (!where && where.error() != fileError::fileNotFound)
        return fail(where.error(), statement::reopenForSitting);
    std::string bytes;
    if (!where) {
        showMessage(c, message::cantFindUserFile);
        r.abortFlag = 1;
        // After a quit from the lesson nothing is made anew; otherwise the
        // sitting goes into a new file, as a random-access open would make.
        if (s.keyCode == keyCodes::f7) {
            holdUntilKey(c);
            return false;
        }
    } else {
        auto contents = files.readFile(name);
        if (!contents)
            return fail(contents.error(), statement::writeSlot);
        bytes = std::move(*contents);
    }
    auto get = [&](std::size_t offset, std::size_t length) {
        std::string part = offset < bytes.size() ? bytes.substr(offset, length) : std::string();
        part.resize(length, '\0');
        return part;
    };
    auto put = [&](std::size_t offset, std::string_view part) {
        if (bytes.size() < offset + part.size())
            bytes.resize(offset + part.size(), '\0');
        std::copy(part.begin(), part.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    };

    std::int16_t recorded = int16At(get(0, recordLength), sessionCountOffset);
    if (recorded < 0)
        return fail(fileMismatch, statement::writeSlot);
    SessionRecord t = s;
    t.clockStart = { 0, 0, 0, 0 };
    std::copy_n(s.madeClock.view().begin(), std::min<std::size_t>(4, s.madeClock.size()), t.clockStart.begin());
    t.clockEnd = end.clock;
    elapsedTime(t);
    float sittingMinutes = t.elapsed;
    r.clockStart = t.clockStart;
    r.clockEnd = t.clockEnd;
    r.elapsed = t.elapsed;
    std::size_t slot = static_cast<std::size_t>(recorded + firstSlotRecord - 1) * slotLength;
    put(slot, sittingSlot(dateCodeOf(end.date), roundToInt16(sittingMinutes), s));

    std::string record1 = get(0, recordLength);
    updateHeaderRecord(record1, s, end.date, end.clock, sittingMinutes);
    put(0, record1);
    StatisticsRecords records = encodeStatistics(s);
    for (int n = 2; n <= statisticsRecords; ++n) {
        std::string record = records[static_cast<std::size_t>(n)];
        record.resize(recordLength, '\0');
        put(static_cast<std::size_t>(n - 1) * recordLength, record);
    }
    if (FileStatus written = files.replaceFile(name, bytes); !written)
        return fail(written.error(), statement::rewriteRecords);
    return true;
}

void Desk::readSittingSlots(int first, int last)
{
    Files& files = c.p.files;
    if (FileStatus opened = openLearnerFile(slotLength); !opened)
        return reportUnopenedLearnerFile(opened.error(), statement::readSlots);
    for (int n = first; n <= last && n - first + 1 <= sittingsPerPage; ++n) {
        auto slot = files.getRecord(1, n + firstSlotRecord - 1);
        if (!slot) {
            diskErrorReport(c, slot.error(), statement::readSlots);
            r.abortFlag = 1;
            break;
        }
        decodeSlot(*slot, sittingPage, n - first + 1);
    }
    files.close(1);
}

void Desk::resetLetterOrders()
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

void Desk::resetLetterStatistics()
{
    std::fill(&r.phaseStats[0][0], &r.phaseStats[0][0] + 32, 0.0f);
    std::fill(&r.charTime[0][0], &r.charTime[0][0] + 256, 0.0f);
    std::fill(&r.charCount[0][0], &r.charCount[0][0] + 256, 0.0f);
    std::fill(std::begin(r.charErrors), std::end(r.charErrors), 0.0f);
    std::fill(std::begin(r.letterProgress), std::end(r.letterProgress), std::int16_t { 0 });
    std::fill(&r.pace[0][0], &r.pace[0][0] + 10, std::int16_t { 0 });
}

} // namespace desk

// The learner's personal record file: its name, building it for a new
// learner, loading it into the session record, recording a sitting, and
// reading pages of the sitting history.
#include "common/keyboard/letter_orders.h"
#include "common/functions/clock_functions.h"
#include "common/functions/delay.h"
#include "common/dialogues/disk_error.h"
#include "common/core/key_codes.h"
#include "common/dialogues/message_line.h"
#include "common/functions/numeric.h"
#include "common/platform/file_name.h"
#include "common/platform/mbf.h"
#include "desk/desk.h"
#include "desk/messages.h"
#include "desk/statement_ids.h"

#include <algorithm>

namespace desk {

bool Desk::learnerFileTaken(std::string_view fileName)
{
    for (int k = 1; k <= userCount; ++k)
        if (equalIgnoringCase(roster[static_cast<std::size_t>(k)].rosterFile, fileName))
            return true;
    return c.p.files.exists(r.dataDrive.str() + std::string(fileName));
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

void Desk::buildPersonalFile()
{
    Files& files = c.p.files;
    c.con().locate(r.messageRow, 1);
    ClockBytes now = timeOfDay(c);
    r.clockNow = now;
    r.madeClock = std::string(now.begin(), now.end());
    madeTime = c.p.timeText();
    madeDate = c.p.dateText();
    // The new learner's number is the one the roster gives out next.
    userId = nextUserId;
    makeFileName();
    if (r.userFile.empty()) {
        r.abortFlag = 1;
        diskErrorReport(c, fileError::fileAlreadyExists, statement::noFreeFileName);
        return;
    }

    files.close(1);
    std::string name = r.dataDrive.str() + r.userFile.str();
    FileStatus built = files.open(1, name, OpenMode::Random, recordLength);
    if (built)
        built = files.putRecord(1, 1, newHeaderRecord(r.userName.view(), userId, madeDate, r.madeClock.view(), r.keyboardLetter.view()));
    for (int n = 2; built && n <= newFileRecords; ++n)
        built = files.putRecord(1, n, std::string(recordLength, '\0'));
    files.close(1);
    if (!built) {
        r.abortFlag = 1;
        c.messageShown = 1;
        if (isDiskFull(built.error())) {
            reportNoRoom(shownFileName(r.userFile.view()) + ".");
            pauseUnits(c, 1000);
        } else {
            diskErrorReport(c, built.error(), statement::buildFile);
        }
        // The name was free, so the half-made file is this learner's only.
        (void)files.remove(name);
        return;
    }
    c.messageShown = 1;
    showMessage(c, message::buildingFile);
    std::int64_t buildingShownAt = c.p.now();

    ++userCount;
    // Learner numbers stop short of the 16-bit limit rather than wrap.
    if (nextUserId < 32766)
        ++nextUserId;
    roster[static_cast<std::size_t>(userCount)] = RosterEntry {
        r.userName.str(), r.userFile.str(), nextUserId, madeDate, madeTime, r.keyboardLetter.str(), r.userLevel,
    };
    saveRoster();
    holdReadable(c, buildingShownAt);
}

// Opens the learner's file as file 1 when it is there; a file of any other
// name than our own form counts as missing.
bool Desk::openLearnerFile(int length)
{
    Files& files = c.p.files;
    files.close(1);
    if (!isLearnerFileName(r.userFile.view()))
        return false;
    std::string name = r.dataDrive.str() + r.userFile.str();
    return files.exists(name) && files.open(1, name, OpenMode::Random, length).has_value();
}

void Desk::loadPersonalRecords()
{
    Files& files = c.p.files;
    auto fail = [&](int errorNumber, int site) {
        diskErrorReport(c, errorNumber, site);
        r.abortFlag = 1;
        files.close(1);
    };
    if (!openLearnerFile(recordLength)) {
        showMessage(c, message::cantFindUserFile);
        r.abortFlag = 1;
        files.close(1);
        return;
    }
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
    auto header = decodeHeader(records[1]);
    if (!header)
        return fail(header.error(), statement::damagedRecords);
    std::int64_t slotsHeld = (*length - static_cast<std::int64_t>(firstSlotRecord - 1) * slotLength) / slotLength;
    if (header->sessionCount > slotsHeld)
        return fail(fileMismatch, statement::damagedRecords);
    std::expected<LetterStatistics, int> statistics = std::unexpected(0);
    if (header->sessionCount > 0) {
        statistics = decodeStatistics(records);
        if (!statistics)
            return fail(statistics.error(), statement::damagedRecords);
    }

    applyHeader(r, *header);
    lastDate = header->lastDate;
    if (r.sessionCount <= 0) {
        files.close(1);
        // The blank letter orders are those of this learner's layout.
        resetLetterOrders();
        return;
    }
    showMessage(c, message::loadingRecords);
    applyStatistics(r, *statistics);
    files.close(1);
}

void Desk::recordSitting()
{
    Files& files = c.p.files;
    auto fail = [&](int errorNumber, int site) {
        diskErrorReport(c, errorNumber, site);
        r.abortFlag = 1;
        files.close(1);
    };
    // The sitting is not recorded: that stays on the screen until a key.
    if (!isLearnerFileName(r.userFile.view())) {
        showMessage(c, message::cantFindUserFile);
        r.abortFlag = 1;
        holdUntilKey(c);
        return;
    }
    std::string name = r.dataDrive.str() + r.userFile.str();
    if (!files.exists(name)) {
        showMessage(c, message::cantFindUserFile);
        r.abortFlag = 1;
        // After a quit from the lesson nothing is made anew.
        if (r.keyCode == keyCodes::f7) {
            holdUntilKey(c);
            return;
        }
    }
    // Otherwise the random-access open makes the file when it is missing.
    constexpr int openAttempts = 3;
    FileStatus opened = std::unexpected(0);
    for (int attempt = 1; attempt <= openAttempts && !opened; ++attempt)
        opened = files.open(1, name, OpenMode::Random, slotLength);
    if (!opened)
        return fail(opened.error(), statement::reopenForSitting);

    // The file is open with 16-byte records: the sitting count is read
    // from the one that holds its bytes.
    auto countRecord = files.getRecord(1, sessionCountOffset / slotLength + 1);
    if (!countRecord)
        return fail(countRecord.error(), statement::writeSlot);
    std::int16_t recorded = int16At(*countRecord, sessionCountOffset % slotLength);
    if (recorded < 0)
        return fail(fileMismatch, statement::writeSlot);
    r.clockStart = { 0, 0, 0, 0 };
    std::copy_n(r.madeClock.view().begin(), std::min<std::size_t>(4, r.madeClock.size()), r.clockStart.begin());
    r.clockEnd = timeOfDay(c);
    elapsedTime(r);
    float sittingMinutes = r.elapsed;
    std::string today = c.p.dateText();
    FileStatus written = files.putRecord(1, recorded + firstSlotRecord, sittingSlot(dateCodeOf(today), roundToInt16(sittingMinutes), r));
    files.close(1);
    if (!written)
        return fail(written.error(), statement::writeSlot);

    if (FileStatus reopened = files.open(1, name, OpenMode::Random, recordLength); !reopened)
        return fail(reopened.error(), statement::rewriteRecords);
    auto header = files.getRecord(1, 1);
    if (!header)
        return fail(header.error(), statement::rewriteRecords);
    std::string record1 = *header;
    updateHeaderRecord(record1, r, today, r.clockEnd, sittingMinutes);
    written = files.putRecord(1, 1, record1);
    StatisticsRecords records = encodeStatistics(r);
    for (int n = 2; written && n <= statisticsRecords; ++n)
        written = files.putRecord(1, n, records[static_cast<std::size_t>(n)]);
    files.close(1);
    if (!written)
        return fail(written.error(), statement::rewriteRecords);
}

void Desk::readSittingSlots(int first, int last)
{
    Files& files = c.p.files;
    if (!openLearnerFile(slotLength)) {
        showMessage(c, message::cantFindUserFile);
        r.abortFlag = 1;
        files.close(1);
        return;
    }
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

// Reading and writing a learner's personal record file.
#include "desk/learner_file.h"

#include "common/learner_files/roster_format.h"
#include "common/routines/clock_functions.h"
#include "common/text/mbf.h"
#include "common/text/numeric.h"
#include "desk/statement_ids.h"

#include <algorithm>

namespace desk {

// Works on one learner's record file through file number 1 of the shared Files object. Loading and
// paging both open it for random access and differ in record length: whole records for load,
// single slots for the sitting pages. Recording a sitting takes another path: the contents are
// changed in memory and then replace the file in one call. The two readers close file 1 on success
// and on failure, and their failures carry the statement number that the caller reports.
LearnerFile::LearnerFile(Files& files, std::string_view drive, std::string_view file)
    : files_(files), file_(file), path_(std::string(drive) + std::string(file))
{
}

FileStatus LearnerFile::open(int recordLength)
{
    files_.close(1);
    // The name is checked before the path is looked up, so a name of another form never reaches
    // the disk and looks like a missing file to the caller.
    if (!isLearnerFileName(file_))
        return std::unexpected(fileError::fileNotFound);
    QD_TRY(files_.resolveForRead(path_));
    return files_.open(1, path_, OpenMode::Random, recordLength);
}

std::expected<PersonalRecords, LearnerFileFailure> LearnerFile::load(std::string_view keyboardLetter)
{
    auto fail = [&](FileError error, int site, bool unopened = false) {
        files_.close(1);
        return std::unexpected(LearnerFileFailure { std::move(error), site, unopened });
    };
    if (FileStatus opened = open(recordLength); !opened)
        return fail(opened.error(), statement::loadRecords, true);
    auto length = files_.length(1);
    if (!length)
        return fail(length.error(), statement::loadRecords);
    // The fixed records must all be there before the first is read. The product is widened to 64
    // bits to match the file length.
    if (*length < static_cast<std::int64_t>(statisticsRecords) * recordLength)
        return fail(fileCutShort, statement::damagedRecords);
    StatisticsRecords records;
    for (int n = 1; n <= statisticsRecords; ++n) {
        auto record = files_.getRecord(1, n);
        if (!record)
            return fail(record.error(), statement::loadRecords);
        records[static_cast<std::size_t>(n)] = *record;
    }
    // Turns a byte offset into a record number counted from 1 and a position inside that record:
    // offset 20 * recordLength gives record 21, position 0. Only one record is read, so a slot
    // must not straddle two.
    auto readSlot = [this](std::int64_t at) -> FileResult<std::string> {
        std::string record = QD_TRY(files_.getRecord(1, at / recordLength + 1));
        return record.substr(static_cast<std::size_t>(at % recordLength), slotLength);
    };
    auto decoded = decodePersonalRecords(records, *length, keyboardLetter, readSlot);
    if (!decoded) {
        // Contents that do not fit get the damaged-file statement; other errors, such as a failed
        // read inside readSlot, count as loading errors.
        bool damaged = decoded.error().number == fileMismatch || decoded.error().number == fileCutShort;
        return fail(decoded.error(), damaged ? statement::damagedRecords : statement::loadRecords);
    }
    // Closed only now because decoding may still read slots through readSlot.
    files_.close(1);
    return std::move(*decoded);
}

std::expected<void, LearnerFileFailure> LearnerFile::readSittings(int first, int last, SittingPage& page)
{
    if (FileStatus opened = open(slotLength); !opened) {
        files_.close(1);
        return std::unexpected(LearnerFileFailure { opened.error(), statement::readSlots, true });
    }
    std::expected<void, LearnerFileFailure> read;
    // The page limit holds even when `last` lies further on, and rows count from 1 whatever
    // `first` is: with first = 11, sitting 13 goes to row 3. A range with first above last reads
    // nothing and succeeds.
    for (int n = first; n <= last && n - first + 1 <= sittingsPerPage; ++n) {
        auto slot = files_.getRecord(1, n + firstSlotRecord - 1);
        if (!slot) {
            read = std::unexpected(LearnerFileFailure { slot.error(), statement::readSlots });
            break;
        }
        decodeSlot(*slot, page, n - first + 1);
    }
    files_.close(1);
    return read;
}

FileResult<Files::StagedFile> LearnerFile::stageNew(std::string_view userName, std::int16_t userId, std::string_view madeDate,
    std::string_view madeClock, std::string_view keyboardLetter)
{
    files_.close(1);
    std::string contents = newHeaderRecord(userName, userId, madeDate, madeClock, keyboardLetter);
    // Zero bytes fill the file to its full starting size, so the fixed records exist from the
    // start.
    contents.resize(static_cast<std::size_t>(newFileRecords) * recordLength, '\0');
    if (files_.exists(path_))
        return std::unexpected(fileError::fileAlreadyExists);
    return files_.stageFile(path_, contents);
}

FileResult<bool> LearnerFile::present() const
{
    auto where = files_.resolveForRead(path_);
    // Only "not found" means absent. Other errors are passed on, so that writeSitting does not
    // take a file it cannot look up for a missing one and build a new one.
    if (!where && where.error().number != fileError::fileNotFound)
        return std::unexpected(where.error());
    return where.has_value();
}

SittingOutcome LearnerFile::recordSitting(const SessionRecord& s, const SittingEnd& end, bool present)
{
    SittingOutcome outcome;
    auto fail = [&](FileError error, int site) {
        files_.close(1);
        outcome.failure = LearnerFileFailure { std::move(error), site };
        return outcome;
    };
    std::string bytes;
    if (present) {
        auto contents = files_.readFile(path_);
        if (!contents)
            return fail(contents.error(), statement::writeSlot);
        bytes = std::move(*contents);
    }
    // Reads past the end give zero bytes, so a file being made anew goes through the same steps as
    // an existing one.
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

    // The count before this sitting picks the slot. With 3 recorded, the new one lands in slot
    // record firstSlotRecord + 3, where readSittings looks for sitting 4. A negative count is
    // refused before it can become an offset.
    std::int16_t recorded = int16At(get(0, recordLength), sessionCountOffset);
    if (recorded < 0)
        return fail(fileMismatch, statement::writeSlot);
    SessionRecord t = s;
    t.clockStart = { 0, 0, 0, 0 };
    std::copy_n(s.madeClock.view().begin(), std::min<std::size_t>(4, s.madeClock.size()), t.clockStart.begin());
    t.clockEnd = end.clock;
    elapsedTime(t);
    float sittingMinutes = t.elapsed;
    outcome.times = SittingTimes { t.clockStart, t.clockEnd, t.elapsed };
    std::size_t slot = static_cast<std::size_t>(recorded + firstSlotRecord - 1) * slotLength;
    put(slot, sittingSlot(dateCodeOf(end.date), roundToInt16(sittingMinutes), s));

    // The header is edited from its present bytes, so whatever the update does not touch is
    // carried over.
    std::string record1 = get(0, recordLength);
    updateHeaderRecord(record1, s, end.date, end.clock, sittingMinutes);
    put(0, record1);
    StatisticsRecords records = encodeStatistics(s);
    // Starts at 2 because record 1 is the header just put back. Resizing gives each record its
    // full length, so no old bytes remain behind a shorter one.
    for (int n = 2; n <= statisticsRecords; ++n) {
        std::string record = records[static_cast<std::size_t>(n)];
        record.resize(recordLength, '\0');
        put(static_cast<std::size_t>(n - 1) * recordLength, record);
    }
    if (FileStatus written = files_.replaceFile(path_, bytes); !written)
        return fail(written.error(), statement::rewriteRecords);
    return outcome;
}

} // namespace desk

// Reading the roster and the personal record files, read-only.
#include "report/learner_data.h"

#include "common/text/csv_reader.h"
#include "common/os/file_name.h"
#include "common/os/posix_io.h"
#include "common/learner_files/statistics_format.h"
#include "report/text_style.h"

#include <algorithm>
#include <cerrno>
#include <limits>

namespace report {

namespace {

constexpr std::size_t maxLearners = 10;

// The most a personal file can hold that is ever read: its statistics
// records and as many sittings as its 16-bit count can name.
constexpr std::size_t personalFileLimit = static_cast<std::size_t>(desk::firstSlotRecord - 1) * desk::slotLength
    + static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max()) * desk::slotLength;

struct FileBytes {
    std::string bytes;  // at most the limit asked for
    std::int64_t length = 0; // of the whole file
};

// The file in `dir` named `name` (case as the drives match it), opened for
// reading only: its first `limit` bytes and its length.
FileResult<FileBytes> readFile(const std::string& dir, std::string_view name, std::size_t limit = std::string::npos)
{
    auto entry = findEntry(dir, name);
    if (!entry)
        return std::unexpected(entry.error());
    auto read = readRegularFile(dir + "/" + *entry, limit);
    if (!read)
        return std::unexpected(read.error());
    return FileBytes { std::move(read->bytes), read->length };
}

bool isBlankLine(std::string_view line)
{
    return std::all_of(line.begin(), line.end(), [](char ch) { return ch == ' ' || ch == '\t'; });
}

std::string learnerLabel(const Learner& learner)
{
    return "learner " + std::to_string(learner.number) + " (" + printable(learner.entry.rosterName) + ")";
}

std::string readError(int errorNumber)
{
    switch (errorNumber) {
    case fileError::fileNotFound:
        return "is missing";
    case fileError::permissionDenied:
        return "cannot be read (permission denied)";
    case desk::fileCutShort:
        return "is cut short";
    case desk::fileMismatch:
        return "is damaged";
    default:
        return "cannot be read (error " + std::to_string(errorNumber) + ")";
    }
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month)
{
    static constexpr int days[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

} // namespace

std::expected<Roster, std::string> readRoster(const std::string& dir)
{
    // A temporary roster is a rewrite cut short before its rename: the
    // roster it was to replace still stands, so it never stands in for one.
    std::string_view used = desk::rosterFileName;
    auto text = readFile(dir, used);
    if (!text && text.error() == fileError::fileNotFound)
        return std::unexpected("no roster file QDCOADIR.QDD in " + dir);
    if (!text)
        return std::unexpected("the roster file " + desk::shownFileName(used) + " in " + dir + " " + readError(text.error()));

    Roster roster;
    CsvReader reader(std::move(text->bytes));
    std::string shown = desk::shownFileName(used);
    auto header = reader.line();
    if (!header || !desk::parseRosterHeader(*header))
        roster.problems.push_back("the header line of the roster file " + shown + " is damaged");
    int lineNumber = 1;
    while (!reader.atEnd()) {
        auto line = reader.line();
        ++lineNumber;
        if (!line)
            break;
        if (isBlankLine(*line))
            continue;
        auto entry = desk::parseRosterEntry(*line);
        // Two entries naming one file are one learner's records twice.
        bool fileShared = entry && std::any_of(roster.learners.begin(), roster.learners.end(), [&](const Learner& l) {
            return equalIgnoringCase(l.entry.rosterFile, entry->rosterFile);
        });
        if (!entry || fileShared) {
            roster.problems.push_back("line " + std::to_string(lineNumber) + " of the roster file " + shown + " is damaged; skipped");
            continue;
        }
        if (roster.learners.size() == maxLearners) {
            roster.problems.push_back("the roster file " + shown + " holds more than 10 learners; the rest are left out");
            break;
        }
        Learner learner;
        learner.number = static_cast<int>(roster.learners.size()) + 1;
        learner.entry = *entry;
        roster.learners.push_back(std::move(learner));
    }
    return roster;
}

std::optional<Date> dateOfCode(std::int16_t code, int anchorYear)
{
    if (code <= 0)
        return std::nullopt;
    int month = code / 1000;
    int day = code % 1000 / 10;
    int year = desk::yearOfDateCode(code, anchorYear);
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return std::nullopt;
    return Date { year, month, day };
}

void readPersonalFile(const std::string& dir, Learner& learner, int todayYear)
{
    const std::string& file = learner.entry.rosterFile;
    auto fail = [&](int errorNumber) {
        learner.problem = learnerLabel(learner) + ": personal file " + desk::shownFileName(file) + " " + readError(errorNumber);
    };
    auto read = readFile(dir, file, personalFileLimit);
    if (!read)
        return fail(read.error());
    const std::string* bytes = &read->bytes;

    desk::StatisticsRecords records;
    for (int n = 1; n <= desk::statisticsRecords; ++n) {
        std::size_t at = static_cast<std::size_t>(n - 1) * desk::recordLength;
        records[static_cast<std::size_t>(n)] = at < bytes->size() ? bytes->substr(at, desk::recordLength) : std::string();
    }
    auto readSlot = [bytes](std::int64_t at) -> std::expected<std::string, int> {
        // A file cut short while it was being read.
        if (at + desk::slotLength > static_cast<std::int64_t>(bytes->size()))
            return std::unexpected(desk::fileCutShort);
        return bytes->substr(static_cast<std::size_t>(at), desk::slotLength);
    };
    auto decoded = desk::decodePersonalRecords(records, read->length, learner.entry.rosterKeyboard, readSlot);
    if (!decoded)
        return fail(decoded.error());
    learner.header = decoded->header;
    learner.statistics = decoded->statistics;

    int anchorYear = desk::yearOfMmddyy(learner.header.lastDate);
    if (anchorYear == 0)
        anchorYear = todayYear;
    learner.sittings.reserve(static_cast<std::size_t>(std::max<int>(learner.header.sessionCount, 0)));
    for (int n = 1; n <= learner.header.sessionCount; ++n) {
        std::size_t at = static_cast<std::size_t>(desk::firstSlotRecord - 1 + n - 1) * desk::slotLength;
        // A file cut short while it was being read.
        if (at + desk::slotLength > bytes->size()) {
            learner.sittings.clear();
            return fail(desk::fileCutShort);
        }
        desk::SittingPage page;
        desk::decodeSlot(std::string_view(*bytes).substr(at, desk::slotLength), page, 1);
        Sitting s;
        s.number = n;
        s.dateCode = page.dateCode[1];
        s.date = dateOfCode(s.dateCode, anchorYear);
        s.minutes = page.sittingLength[1];
        s.bestSpeed = page.sittingBestSpeed[1];
        s.averageSpeed = page.sittingAverageSpeed[1];
        s.bestAccuracy = page.sittingBestAccuracy[1];
        s.averageAccuracy = page.sittingAverageAccuracy[1];
        s.recordBestSpeed = page.overallBestSpeed[1];
        s.recordAverageSpeed = page.overallAverageSpeed[1];
        s.recordBestAccuracy = page.overallBestAccuracy[1];
        s.recordAverageAccuracy = page.overallAverageAccuracy[1];
        learner.sittings.push_back(s);
    }
}

} // namespace report

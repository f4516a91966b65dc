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

// Far more tests than anyone takes: the report reads no more of the file.
constexpr std::size_t testsFileLimit = 16u << 20;

struct FileBytes {
    std::string bytes;  // at most the limit asked for
    std::int64_t length = 0; // of the whole file
};

// The file in `dir` named `name` (case as the drives match it), opened for
// reading only: its first `limit` bytes and its length.
FileResult<FileBytes> readFile(const std::string& dir, std::string_view name, std::size_t limit = std::string::npos)
{
    auto entry = QD_TRY(findEntry(dir, name));
    auto read = QD_TRY(readRegularFile(dir + "/" + entry, limit));
    return FileBytes { std::move(read.bytes), read.length };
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
    if (!text && text.error().number == fileError::fileNotFound)
        return std::unexpected("no roster file QDCOADIR.QDD in " + dir);
    if (!text)
        return std::unexpected("the roster file " + desk::shownFileName(used) + " in " + dir + " " + readError(text.error().number));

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
    // A learner who never took a test has no tests file.
    if (auto tests = readFile(dir, testsNameOf(file), testsFileLimit))
        learner.tests = readTestResults(tests->bytes);
    auto fail = [&](int errorNumber) {
        learner.problem = learnerLabel(learner) + ": personal file " + desk::shownFileName(file) + " " + readError(errorNumber);
    };
    auto read = readFile(dir, file, personalFileLimit);
    if (!read)
        return fail(read.error().number);
    const std::string* bytes = &read->bytes;

    desk::StatisticsRecords records;
    for (int n = 1; n <= desk::statisticsRecords; ++n) {
        std::size_t at = static_cast<std::size_t>(n - 1) * desk::recordLength;
        records[static_cast<std::size_t>(n)] = at < bytes->size() ? bytes->substr(at, desk::recordLength) : std::string();
    }
    auto readSlot = [bytes](std::int64_t at) -> FileResult<std::string> {
        // A file cut short while it was being read.
        if (at + desk::slotLength > static_cast<std::int64_t>(bytes->size()))
            return std::unexpected(desk::fileCutShort);
        return bytes->substr(static_cast<std::size_t>(at), desk::slotLength);
    };
    auto decoded = desk::decodePersonalRecords(records, read->length, learner.entry.rosterKeyboard, readSlot);
    if (!decoded)
        return fail(decoded.error().number);
    learner.header = decoded->header;
    learner.statistics = decoded->statistics;

    int anchorYear = desk::yearOfMmddyy(learner.header.lastDate);
    if (anchorYear == 0)
        anchorYear = todayYear;
    learner.sittings.reserve(static_cast<std::size_t>(std::max<int>(learner.header.sessionCount, 0)));
    bool wordsSoFar = false;
    bool lettersSoFar = false;
    for (int n = 1; n <= learner.header.sessionCount; ++n) {
        std::size_t at = static_cast<std::size_t>(desk::firstSlotRecord - 1 + n - 1) * desk::slotLength;
        // A file cut short while it was being read.
        if (at + desk::slotLength > bytes->size()) {
            learner.sittings.clear();
            return fail(desk::fileCutShort);
        }
        desk::SittingPage page;
        desk::decodeSlot(std::string_view(*bytes).substr(at, desk::slotLength), page, 1);
        // A sitting typed word lines when any of their four figures is
        // set, letter lines likewise; a real line scores above zero in one.
        bool words = page.sittingBestSpeed[1] || page.sittingAverageSpeed[1] || page.sittingBestAccuracyWords[1]
            || page.sittingAverageAccuracyWords[1];
        bool letters = page.sittingBestAccuracy[1] || page.sittingAverageAccuracy[1] || page.sittingBestSpeedLetters[1]
            || page.sittingAverageSpeedLetters[1];
        wordsSoFar = wordsSoFar || words;
        lettersSoFar = lettersSoFar || letters;
        Sitting s;
        s.number = n;
        s.dateCode = page.dateCode[1];
        s.date = dateOfCode(s.dateCode, anchorYear);
        s.minutes = page.sittingLength[1];
        s.bestSpeed = measuredFigure(words, page.sittingBestSpeed[1]);
        s.averageSpeed = measuredFigure(words, page.sittingAverageSpeed[1]);
        s.bestAccuracy = measuredFigure(letters, page.sittingBestAccuracy[1]);
        s.averageAccuracy = measuredFigure(letters, page.sittingAverageAccuracy[1]);
        s.recordBestSpeed = measuredFigure(wordsSoFar, page.overallBestSpeed[1]);
        s.recordAverageSpeed = measuredFigure(wordsSoFar, page.overallAverageSpeed[1]);
        s.recordBestAccuracy = measuredFigure(lettersSoFar, page.overallBestAccuracy[1]);
        s.recordAverageAccuracy = measuredFigure(lettersSoFar, page.overallAverageAccuracy[1]);
        learner.sittings.push_back(s);
    }
}

} // namespace report

// Reading, writing and looking up the roster.
#include "desk/roster.h"

#include "common/os/file_name.h"

#include <algorithm>

namespace desk {

namespace {

// Holds the roster in memory between reading its text file and writing it back whole. Entries sit
// in slots counted from 1, and non-blank lines that cannot be taken are kept beside them with the
// number of entries that came before, so that writing puts them back in place. Adding and removing
// change memory only; save is what reaches the disk. A change therefore runs as lock, reread,
// change, save, which keeps what another tutor wrote meanwhile.
bool isBlankLine(std::string_view line)
{
    // An empty line counts as blank too, since all_of is true for an empty range.
    return std::all_of(line.begin(), line.end(), [](char ch) { return ch == ' ' || ch == '\t'; });
}

} // namespace

// Entries beyond maxLearners are left out without a report. The count is raised before it is used
// as index, so slot 0 stays unused.
Roster::Roster(const RosterHeader& header, const std::vector<RosterEntry>& entries)
    : nextUserId_(header.nextUserId), date_(header.rosterDate), time_(header.rosterTime)
{
    for (const RosterEntry& entry : entries)
        if (count_ < maxLearners)
            entries_[static_cast<std::size_t>(++count_)] = entry;
}

// Expects `number` to be open for input and closes it on both ways out. Only a failed read of the
// header line is returned as an error; other damage is noted in the reading, and the entries found
// are still used.
FileResult<RosterReading> Roster::read(Files& files, int number)
{
    RosterReading reading;
    auto headerLine = files.lineInput(number);
    if (!headerLine && headerLine.error().number != fileError::inputPastEnd) {
        files.close(number);
        return std::unexpected(headerLine.error());
    }
    // An empty file has no header line to give and is treated as a header cut short, not as a read
    // error.
    auto header = headerLine ? parseRosterHeader(*headerLine) : std::unexpected(lineCutShort);
    if (!header) {
        reading.headerError = header.error().number;
        header = RosterHeader { 0, 1, {}, {} };
    }
    nextUserId_ = header->nextUserId;
    date_ = header->rosterDate;
    time_ = header->rosterTime;

    int k = 0;
    int lineNumber = 1;
    keptLines_.clear();
    for (;;) {
        auto atEnd = files.atEnd(number);
        if (!atEnd) {
            reading.damageError = reading.damageError ? reading.damageError : atEnd.error().number;
            break;
        }
        if (*atEnd)
            break;
        auto line = files.lineInput(number);
        if (!line) {
            reading.damageError = reading.damageError ? reading.damageError : line.error().number;
            break;
        }
        ++lineNumber;
        if (isBlankLine(*line))
            continue;
        auto entry = parseRosterEntry(*line);
        // Two entries naming one file would let one learner's records
        // overwrite or delete the other's.
        bool fileShared = entry && std::any_of(entries_.begin() + 1, entries_.begin() + 1 + k, [&](const RosterEntry& e) {
            return equalIgnoringCase(e.rosterFile, entry->rosterFile);
        });
        // A line that cannot be taken is kept as it is, at its place, so
        // that no rewrite of the roster loses its learner.
        if (!entry || fileShared || k == maxLearners) {
            // For lines A, bad, B the bad one is kept with k = 1, which makes text() write it
            // between A and B.
            keptLines_.push_back({ k, *line });
            // A sound line that merely finds the roster full is not damage, so it sets its own
            // flag and leaves the damage fields alone.
            if (k == maxLearners && entry && !fileShared) {
                reading.tooMany = true;
                continue;
            }
            // Only the first damaged line is described. One that parses but shares a file with an
            // earlier entry has no parse error, so it gets lineMismatch.
            if (reading.damagedLine == 0) {
                reading.damageError = entry ? lineMismatch : entry.error().number;
                reading.damagedLine = lineNumber;
                reading.damagedName = nameOfRosterLine(*line);
            }
            continue;
        }
        entries_[static_cast<std::size_t>(++k)] = *entry;
    }
    // With the header unusable, the number is rebuilt from the entries taken: ids 3, 7 and 5 give
    // 7, and the next add hands out 8.
    if (reading.headerError != 0)
        for (int i = 1; i <= k; ++i)
            nextUserId_ = std::max(nextUserId_, entries_[static_cast<std::size_t>(i)].rosterId);
    loaded_ = true;
    count_ = static_cast<std::int16_t>(k);
    files.close(number);
    return reading;
}

std::expected<RosterReading, RereadFailure> Roster::reread(Files& files, const std::string& name)
{
    files.close(1);
    if (FileStatus opened = files.open(1, name, OpenMode::Input); !opened)
        return std::unexpected(RereadFailure { opened.error(), true });
    FileResult<RosterReading> reading = read(files, 1);
    if (!reading)
        return std::unexpected(RereadFailure { std::move(reading).error() });
    return *reading;
}

// The lock is taken on the directory that holds the roster, not on the roster file, so it also
// covers work on the learner files there.
LockResult Roster::lock(Files& files, const std::string& name)
{
    FileResult<std::string> dir = files.preparedDirectoryFor(name);
    if (!dir)
        return std::unexpected(LockFailure(dir.error()));
    return DirectoryLock::take(*dir);
}

void Roster::stamp(std::string date, std::string time)
{
    date_ = std::move(date);
    time_ = std::move(time);
}

int Roster::indexOfFile(std::string_view file) const
{
    for (int k = 1; k <= count_; ++k)
        if (equalIgnoringCase(entry(k).rosterFile, file))
            return k;
    return 0;
}

// A position remembered from before a reread may have shifted. It is kept if it still names the
// file, else the file is searched for; 0 means the learner is gone.
int Roster::indexOfLearner(int current, std::string_view file) const
{
    if (current >= 1 && current <= count_ && equalIgnoringCase(entry(current).rosterFile, file))
        return current;
    return indexOfFile(file);
}

// Only a learner file of our own form is deleted, and only when no other
// learner's entry names the same file (names match without regard to
// case), so a roster entry can never make desk delete anything else.
bool Roster::fileRemovable(int k) const
{
    const std::string& file = entry(k).rosterFile;
    if (!isLearnerFileName(file))
        return false;
    for (int i = 1; i <= count_; ++i)
        if (i != k && equalIgnoringCase(entry(i).rosterFile, file))
            return false;
    return true;
}

int Roster::unreadableLines() const
{
    // Kept lines that do parse, those over the limit or sharing a file, are not counted.
    return static_cast<int>(std::count_if(keptLines_.begin(), keptLines_.end(),
        [](const auto& kept) { return !parseRosterEntry(kept.second).has_value(); }));
}

// The caller checks for room first, because the raised count is used directly as the slot. The
// number is advanced before it is given out: 7 becomes 8 and the entry gets 8, whatever rosterId
// it came with.
void Roster::add(RosterEntry entry)
{
    ++count_;
    // Learner numbers stop short of the 16-bit limit rather than wrap.
    if (nextUserId_ < 32766)
        ++nextUserId_;
    entry.rosterId = nextUserId_;
    entries_[static_cast<std::size_t>(count_)] = std::move(entry);
}

void Roster::remove(int k)
{
    for (int i = k + 1; i <= count_; ++i)
        entries_[static_cast<std::size_t>(i - 1)] = entries_[static_cast<std::size_t>(i)];
    count_ = static_cast<std::int16_t>(count_ - 1);
    // Kept lines move with their neighbours: after entry 2 is removed, a line kept behind it
    // follows entry 1 and still precedes the former entry 3.
    for (auto& kept : keptLines_)
        if (kept.first >= k)
            kept.first = kept.first - 1;
}

// True means the new file had not yet taken its name. After save has tried to name it this gives
// false, and the caller must remove the named file itself if the roster failed.
bool Roster::discardStagedLearnerFile(Files& files)
{
    if (!stagedLearnerFile_)
        return false;
    files.discardFile(*stagedLearnerFile_);
    stagedLearnerFile_.reset();
    return true;
}

std::string Roster::text() const
{
    // The header counts the entries only, not the kept lines.
    std::string text = fieldsLine(headerFields({ count_, nextUserId_, date_, time_ }));
    auto keptAfter = [&](int k) {
        for (const auto& kept : keptLines_)
            if (kept.first == k)
                text += kept.second + "\r\n";
    };
    keptAfter(0);
    for (int k = 1; k <= count_; ++k) {
        text += fieldsLine(entryFields(entry(k)));
        keptAfter(k);
    }
    // Lines kept after entries that are gone stay at the end.
    for (const auto& kept : keptLines_)
        if (kept.first > count_)
            text += kept.second + "\r\n";
    return text;
}

FileStatus Roster::save(Files& files, std::string_view name, bool flush)
{
    // Cleared before anything can fail, so the roster no longer counts as loaded after a save,
    // whatever its result.
    loaded_ = false;
    // A new learner's file, made beside its name, takes it just before.
    Files::StagedFile staged = QD_TRY(files.stageFile(name, text(), temporaryRosterName));
    // The roster text is already staged here, so a failure to write it leaves the learner file
    // unnamed and still discardable. If naming fails, the staged roster is dropped and the old one
    // stays.
    if (stagedLearnerFile_) {
        FileStatus named = files.commitFile(*stagedLearnerFile_, true, false);
        stagedLearnerFile_.reset();
        if (!named) {
            files.discardFile(staged);
            return named;
        }
    }
    return files.commitFile(staged, false, flush);
}

} // namespace desk

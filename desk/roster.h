// The roster QDCOADIR.QDD as desk holds it: the entries of the learners
// (numbered 1..count), the header's figures, the lines that could not be
// read (written back as they were) and a new learner's file waiting for
// the rewrite that names it. It reads and writes the file, takes the
// directory lock its rewrites read it again under, and answers look-ups;
// what the learner is told of its outcomes is up to the caller.
#pragma once

#include "common/learner_files/roster_format.h"
#include "common/os/file_locks.h"
#include "common/os/files.h"

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace desk {

// What a reading of the roster found wrong, for the caller to report.
struct RosterReading {
    // The header could not be read as one (its error; 0 when it could):
    // it was rebuilt from the entries.
    int headerError = 0;
    // The first damage below the header (its error, 0 for none): a line
    // that could not be taken, or a read that failed part way.
    int damageError = 0;
    // The first line that could not be taken (0 for none) and the name
    // it shows ("" when it shows none).
    int damagedLine = 0;
    std::string damagedName;
    // More entries than the roster holds: the rest are kept, unused.
    bool tooMany = false;
};

// Why the roster could not be read again: it could not be opened
// (`unopened`: gone or refused), or its header could not be read.
struct RereadFailure {
    FileError error;
    bool unopened = false;
};

class Roster {
public:
    // The learners a roster holds at most.
    static constexpr int maxLearners = 10;

    Roster() = default;
    // A roster of the header's figures (its count aside) and these
    // entries, not yet read from any file.
    explicit Roster(const RosterHeader& header, const std::vector<RosterEntry>& entries = {});

    // Reads the roster open as file `number` into the entries and closes
    // it. A header that cannot be read as one is rebuilt from the entries,
    // a damaged entry line is kept aside, past 10 entries the rest are
    // kept aside; only a failing read of the header gives up (its error,
    // and the roster is left as it was).
    FileResult<RosterReading> read(Files& files, int number);
    // Reads the roster `name` again as file 1. A rewrite does so under the
    // directory lock, so that what another tutor wrote meanwhile stays.
    std::expected<RosterReading, RereadFailure> reread(Files& files, const std::string& name);
    // The directory lock of the roster `name`, its directory made when
    // missing: a lock held elsewhere is told apart from a lock file that
    // could not be had.
    static LockResult lock(Files& files, const std::string& name);
    // The date and time a rebuilt header takes.
    void stamp(std::string date, std::string time);

    // Whether the entries hold the roster as last read; every rewrite
    // leaves it to be read again by its next use.
    bool loaded() const { return loaded_; }
    void forget() { loaded_ = false; }

    int count() const { return count_; }
    std::int16_t nextUserId() const { return nextUserId_; }
    const std::string& date() const { return date_; }
    const std::string& time() const { return time_; }
    // The entry of learner `k`, 1..count.
    const RosterEntry& entry(int k) const { return entries_[static_cast<std::size_t>(k)]; }

    // The entry that names `file` (case aside), or 0.
    int indexOfFile(std::string_view file) const;
    // The learner of a sitting: `current` when its entry names `file`,
    // else the entry that names it, else 0.
    int indexOfLearner(int current, std::string_view file) const;
    // Whether learner k's file may be removed with its entry: a learner
    // file of our own form that no other entry names.
    bool fileRemovable(int k) const;
    // The lines kept as they were, and those of them that do not read as
    // an entry at all.
    int keptLines() const { return static_cast<int>(keptLines_.size()); }
    int unreadableLines() const;

    // Adds a learner at the end. The roster's next learner number moves
    // on first (stopping short of the 16-bit limit) and the entry carries
    // the new one.
    void add(RosterEntry entry);
    void setLevel(int k, std::int16_t level) { entries_[static_cast<std::size_t>(k)].rosterLevel = level; }
    // Removes learner k; the entries and kept lines after it move up.
    void remove(int k);

    // A new learner's file, made but not yet given its name: the next
    // save names it just before the roster takes its place.
    void stageLearnerFile(const Files::StagedFile& staged) { stagedLearnerFile_ = staged; }
    // Discards a staged file that no save named; false when there was none.
    bool discardStagedLearnerFile(Files& files);

    // The roster's lines: the header, then the entries with every kept
    // line at its place.
    std::string text() const;
    // Writes the roster as `name` through QDTEMPD.QDD, flushed and renamed
    // over the old one, so that a kill leaves the old roster or the new.
    // `flush` false leaves the directory's flush to the caller.
    FileStatus save(Files& files, std::string_view name, bool flush);

private:
    // Indices 1..count; 0 and 11 unused.
    std::array<RosterEntry, maxLearners + 2> entries_ {};
    std::int16_t count_ = 0;
    std::int16_t nextUserId_ = 0;
    std::string date_;
    std::string time_;
    bool loaded_ = false;
    // Lines that could not be read, each after the entry it followed (0:
    // before the first).
    std::vector<std::pair<int, std::string>> keptLines_;
    std::optional<Files::StagedFile> stagedLearnerFile_;
};

} // namespace desk

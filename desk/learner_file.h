// A learner's personal record file: loading its records, building it for a
// new learner, recording a sitting into it, and reading pages of its
// sitting history. It tells its caller what failed and where; the caller
// tells the learner.
#pragma once

#include "common/learner_files/personal_record_format.h"
#include "common/os/files.h"
#include "common/record/session_record.h"

#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace desk {

// When a sitting ended: the clock bytes and the date text.
struct SittingEnd {
    ClockBytes clock {};
    std::string date;
};

// What went wrong with a learner file: the file error and the statement
// that met it (desk/statement_ids.h). `unopened`: the file could not be
// opened at all (missing, as `fileError::fileNotFound`, or refused).
struct LearnerFileFailure {
    FileError error;
    int statementId = 0;
    bool unopened = false;
};

// The times of a recorded sitting: from the learner file's making clock
// to the end, and the minutes between.
struct SittingTimes {
    ClockBytes start {};
    ClockBytes end {};
    float elapsed = 0;
};

// How recording a sitting went: its times once the file was read (the
// session record takes them even when the rewrite then fails), and what
// failed, if anything.
struct SittingOutcome {
    std::optional<SittingTimes> times;
    std::optional<LearnerFileFailure> failure;
};

class LearnerFile {
public:
    // The file `file` (as the roster names it) in the directory of `drive`.
    LearnerFile(Files& files, std::string_view drive, std::string_view file);

    // Records 1..20, checked as a whole before anything is taken from them;
    // the letter orders left blank are those of `keyboardLetter`.
    std::expected<PersonalRecords, LearnerFileFailure> load(std::string_view keyboardLetter);

    // The sittings first..last (a page at most) into `page`; a read that
    // fails leaves the sittings read before it in the page.
    std::expected<void, LearnerFileFailure> readSittings(int first, int last, SittingPage& page);

    // A new learner's file, made whole beside its name (never through a
    // symlink, never over a file that is there): it takes its name when
    // the roster that names it is saved.
    FileResult<Files::StagedFile> stageNew(std::string_view userName, std::int16_t userId, std::string_view madeDate,
        std::string_view madeClock, std::string_view keyboardLetter);

    // Whether the file is there (false for missing), or why it cannot be
    // looked up.
    FileResult<bool> present() const;

    // Records the sitting `s` holds into the file, which is there when
    // `present` (else it is made anew). The file is read whole, the new
    // one made in memory, written beside it and renamed over it, so a kill
    // leaves the old sitting count with the old contents or the new count
    // with the new. The caller holds the directory lock.
    SittingOutcome recordSitting(const SessionRecord& s, const SittingEnd& end, bool present);

private:
    // Opens the file as file 1; a name of any other form than our own
    // counts as missing.
    FileStatus open(int recordLength);

    Files& files_;
    std::string file_;
    std::string path_;
};

} // namespace desk

// The journal of a lesson in progress: after every scored line `drill`
// writes the session record as a confirmed quit would leave it, so that a
// lesson cut short by a kill or a power cut is still recorded by `desk`.
// A file of our own beside the learner's file: its name with the extension
// ".qdj"; a versioned blob with a checksum, written whole.
#pragma once

#include "common/record/session_record.h"

#include <optional>
#include <string>
#include <string_view>

struct SittingJournal {
    std::int16_t lines = 0;   // lines scored so far
    ClockBytes endClock {};   // the time of day of the last scored line
    std::string endDate;      // and its date text, MM-DD-YYYY
    SessionRecord record {};  // state 5, as after a confirmed quit
};

// "qd1205an.qdc" gives "qd1205an.qdj".
std::string journalNameOf(std::string_view learnerFile);
// The name a damaged journal is set aside under.
std::string setAsideNameOf(std::string_view journalName);

std::string encodeJournal(const SittingJournal& journal);
// Checks all of it: a short, foreign, damaged or impossible blob gives
// nothing.
std::optional<SittingJournal> decodeJournal(std::string_view blob);

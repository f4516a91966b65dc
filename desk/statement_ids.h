// The identifying numbers that desk's disk error reports print after " @":
// one per file statement that can fail, so a report says where it failed.
#pragma once

namespace desk::statement {

// loadRoster
constexpr int rosterHeader = 1210;      // reading the header line
constexpr int rosterEntry = 1220;       // reading a learner line (also a damaged one)
constexpr int newRoster = 1230;         // creating the new, empty roster
constexpr int searchRoster = 1250;      // a drive that may hold the roster cannot be read
constexpr int rereadRoster = 1260;      // reading it again under the directory lock
constexpr int lockDirectory = 1270;     // opening the lock file of the learner directory
// saveRoster
constexpr int writeTemporary = 1310;    // creating or writing QDTEMPD.QDD
// buildPersonalFile
constexpr int buildFile = 1410;         // creating or writing the new learner's file
constexpr int noFreeFileName = 1420;    // every learner-number part of the name is taken
// loadPersonalRecords
constexpr int loadRecords = 1510;       // reading records 1..20
constexpr int damagedRecords = 1520;    // a file too short or holding impossible values
// recordSitting
constexpr int writeSlot = 1610;         // reading the count and writing the slot
constexpr int rewriteRecords = 1620;    // rewriting records 1..20
constexpr int reopenForSitting = 1630;  // the learner's file cannot be looked up
constexpr int recordJournal = 1640;     // reading or setting aside an interrupted lesson's journal
// readSittingSlots
constexpr int readSlots = 1710;

} // namespace desk::statement

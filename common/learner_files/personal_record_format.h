// The personal record file, byte for byte: 128-byte records with 16-bit
// little-endian integers and Microsoft Binary Format singles, and the
// sitting history in 16-byte slots from byte 2561 on. Pure functions from
// and to record bytes; the file work is in personal_record_file.cpp.
#pragma once

#include "common/record/session_record.h"
#include "common/text/file_error.h"

#include <array>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace desk {

constexpr int recordLength = 128;
constexpr int slotLength = 16;
constexpr int newFileRecords = 24;
// Records 1..20 hold the header, letter orders and per-character
// statistics; slot n is the 16-byte record firstSlotRecord + n - 1.
constexpr int statisticsRecords = 20;
constexpr int firstSlotRecord = 161;
constexpr int lettersCapacity = 96;
constexpr int letterListCapacity = 10;
// The sittings read and shown as one page of the history.
constexpr int sittingsPerPage = 10;
// The byte (from 0) of record 1 that starts the 16-bit sitting count.
constexpr int sessionCountOffset = 45;

// Error numbers of a file that cannot be taken: too short to hold records
// 1..20, or holding values no program could have written.
constexpr int fileCutShort = 62;
constexpr int fileMismatch = 13;

// Record 1 as loadPersonalRecords reads it.
struct PersonalHeader {
    std::string lastDate;
    std::int16_t sessionCount = 0;
    float totalSessionMinutes = 0;
    float totalTypingMinutes = 0;
    std::int16_t cyclesCompleted = 0;
    std::int16_t bestAccuracy = 0;
    std::int16_t bestSpeed = 0;
    std::int16_t averageAccuracy = 0;
    std::int16_t averageSpeed = 0;
    std::string fastestLetters;
    std::string slowestLetters;
    std::int16_t pace[2][5] {};
};

// Records 2..20: the letter orders and the per-character statistics.
struct LetterStatistics {
    std::array<std::string, 5> letterOrder;
    std::int16_t letterProgress[128] {};
    float phaseStats[4][8] {};
    float charTime[2][128] {};
    float charCount[2][128] {};
    float charErrors[128] {};
};

// Records 1..20 of a file; index 0 unused.
using StatisticsRecords = std::array<std::string, statisticsRecords + 1>;

// One page of the sitting history, entries 1..sittingsPerPage.
struct SittingPage {
    std::int16_t dateCode[sittingsPerPage + 1] {};
    std::int16_t sittingLength[sittingsPerPage + 1] {};
    std::int16_t overallBestAccuracy[sittingsPerPage + 1] {};
    std::int16_t overallBestSpeed[sittingsPerPage + 1] {};
    std::int16_t overallAverageAccuracy[sittingsPerPage + 1] {};
    std::int16_t overallAverageSpeed[sittingsPerPage + 1] {};
    std::int16_t sittingBestAccuracy[sittingsPerPage + 1] {};
    std::int16_t sittingBestSpeed[sittingsPerPage + 1] {};
    std::int16_t sittingAverageAccuracy[sittingsPerPage + 1] {};
    std::int16_t sittingAverageSpeed[sittingsPerPage + 1] {};
    // Bytes 13-16, which the screens do not show: the accuracies of the
    // sitting's word lines and the speeds of its letter lines.
    std::int16_t sittingBestAccuracyWords[sittingsPerPage + 1] {};
    std::int16_t sittingBestSpeedLetters[sittingsPerPage + 1] {};
    std::int16_t sittingAverageAccuracyWords[sittingsPerPage + 1] {};
    std::int16_t sittingAverageSpeedLetters[sittingsPerPage + 1] {};
};

// "qd" + mm + nn + ii + ".qdc": the month of `madeDate`, the learner
// number modulo 100, and two characters of the name (or of the seconds of
// `madeTime` when the name has fewer than two of the name alphabet).
std::string composeFileName(std::string_view madeDate, int userId, std::string_view userName, std::string_view madeTime);
// The same name with another learner-number part nn (0..99).
std::string withNumberPart(std::string_view fileName, int nn);
// The name as messages show it: "QD1205AN.QDC".
std::string shownFileName(std::string_view fileName);

// MMDDYY from a date text MM-DD-YYYY.
std::string dateMmddyy(std::string_view dateText);
// MM x 1000 + DD x 10 + the year's digit (years counted from 1985).
std::int16_t dateCodeOf(std::string_view dateText);
// Result bytes: speeds cut to 0..255, accuracies to 0..100.
std::uint8_t speedByte(int value);
std::uint8_t accuracyByte(int value);

// Record 1 of a new file.
std::string newHeaderRecord(std::string_view userName, std::int16_t userId, std::string_view madeDate,
    std::string_view madeClock, std::string_view keyboardLetter);

FileResult<PersonalHeader> decodeHeader(std::string_view record1);
FileResult<LetterStatistics> decodeStatistics(const StatisticsRecords& records);
// Records 1..20 of a file `fileLength` bytes long, checked as a whole: the
// file holds its statistics records and every sitting its header counts,
// and the last sitting counted was written (its slot, read through
// `readSlot` at its byte offset, is dated). The letter orders and
// statistics are decoded once a sitting is recorded; letter orders left
// all blank are those a learner of `keyboardLetter` starts from. The one
// reader of these files: desk and the report give one verdict.
struct PersonalRecords {
    PersonalHeader header;
    std::optional<LetterStatistics> statistics;
};
using SlotReader = std::function<FileResult<std::string>(std::int64_t offset)>;
FileResult<PersonalRecords> decodePersonalRecords(const StatisticsRecords& records, std::int64_t fileLength,
    std::string_view keyboardLetter, const SlotReader& readSlot);
void applyHeader(SessionRecord& r, const PersonalHeader& header);
void applyStatistics(SessionRecord& r, const LetterStatistics& statistics);

// Record 1 after a sitting: the fields a sitting rewrites, the rest kept.
void updateHeaderRecord(std::string& record1, const SessionRecord& r, std::string_view todayDateText,
    const ClockBytes& endClock, float sittingMinutes);
// Records 2..20 from the session record. Record 4's codes 96..127 fill
// only its first half; its second half, never read, repeats bytes 65-128
// of record 3: the two are one 128-byte buffer written twice, record 4
// replacing only the first half.
StatisticsRecords encodeStatistics(const SessionRecord& r);

// True when a sitting was written into the 16-byte slot: its date code
// names a month and a day.
bool isFilledSlot(std::string_view slot);
// A sitting slot of 16 bytes, and one read back.
std::string sittingSlot(std::int16_t dateCode, std::int16_t minutes, const SessionRecord& r);
void decodeSlot(std::string_view slot, SittingPage& page, int k);

} // namespace desk

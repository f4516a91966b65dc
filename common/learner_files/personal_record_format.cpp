// The personal record file's bytes.
#include "common/learner_files/personal_record_format.h"

#include "common/text/numeric.h"
#include "common/text/mbf.h"
#include "common/learner_files/letter_orders.h"
#include "common/learner_files/roster_format.h"

#include <algorithm>
#include <cstdio>

namespace desk {

namespace {

// Byte offsets (from 0) of record 1.
namespace header {
// Up to the level mark each field starts where the one before it ends: the 23 name bytes are
// followed by the number at 23, the six date bytes at 25 by the clock at 31. Changing a width
// therefore moves everything after it, and files already written would be misread.
constexpr std::size_t name = 0, nameWidth = 23;
constexpr std::size_t userId = 23;
constexpr std::size_t firstDate = 25;
constexpr std::size_t madeClock = 31;
constexpr std::size_t lastDate = 35;
constexpr std::size_t endClock = 41;
constexpr std::size_t sessionCount = sessionCountOffset;
constexpr std::size_t totalSession = 47;
constexpr std::size_t totalTyping = 51;
constexpr std::size_t keyboard = 55;
constexpr std::size_t levelMark = 56;
constexpr std::size_t fastestLength = 76, slowestLength = 77;
// Each list has room for ten bytes, 78 to 87 and 88 to 97; how many of them count is held in the
// length bytes at 76 and 77.
constexpr std::size_t fastest = 78, slowest = 88;
constexpr std::size_t bestAccuracy = 98, bestSpeed = 99, averageAccuracy = 100, averageSpeed = 101;
constexpr std::size_t cycles = 102;
// Ten 16-bit values, two rows of five, fill bytes 104 to 123.
constexpr std::size_t pace = 104;
// The best results are held a second time as 16-bit numbers, which fill the record up to byte 127.
// decodeHeader takes them from the single bytes at 98 and 99, not from here.
constexpr std::size_t bestAccuracyWord = 124, bestSpeedWord = 126;
} // namespace header

// Record 2: five length bytes, then the joined letter orders from byte 33.
constexpr std::size_t ordersStart = 32;

// The result has exactly `width` characters, cut or filled with blanks, so a field written with it
// leaves nothing behind of a longer earlier value.
std::string padded(std::string_view text, std::size_t width)
{
    std::string out(text.substr(0, std::min(text.size(), width)));
    out.resize(width, ' ');
    return out;
}

// Overwrites bytes in place and does not lengthen the record: the caller sizes the record first
// and keeps offset plus text length within it.
void putText(std::string& record, std::size_t offset, std::string_view text)
{
    std::copy(text.begin(), text.end(), record.begin() + static_cast<std::ptrdiff_t>(offset));
}

// The cast keeps bytes above 127 positive: a stored speed of 200 reads as 200, also where char is
// signed.
std::uint8_t byteAt(std::string_view record, std::size_t offset) { return static_cast<std::uint8_t>(record[offset]); }

// Characters a key types: the letter lists may hold the blank, the letter
// orders only what a line is built from.
bool charactersWithin(std::string_view text, unsigned char lowest)
{
    return std::all_of(text.begin(), text.end(), [lowest](char ch) {
        unsigned char u = static_cast<unsigned char>(ch);
        return u >= lowest && u <= 126;
    });
}
bool isLetterText(std::string_view text) { return charactersWithin(text, 32); }
bool isLetterOrder(std::string_view text) { return charactersWithin(text, 33); }

bool allBlank(const std::array<std::string, 5>& orders)
{
    return std::all_of(orders.begin(), orders.end(), [](const std::string& order) { return order.empty(); });
}

// The largest total a file may hold, in minutes: 32767 hours.
constexpr float maxTotalMinutes = 32767.0f * 60.0f;
// The upper limit comes to 1,966,020 minutes, and both ends of the range are accepted.
bool totalWithin(float minutes) { return minutes >= 0 && minutes <= maxTotalMinutes; }

// Exactly four bytes come back, a shorter clock being filled with zero bytes rather than blanks,
// so that the text fits between its neighbours in record 1.
std::string clockText(std::string_view clock)
{
    std::string out(clock.substr(0, std::min<std::size_t>(clock.size(), 4)));
    out.resize(4, '\0');
    return out;
}

// The singles of one per-character array: 32 codes per record.
template <class Array>
void putCharSingles(StatisticsRecords& records, int firstRecord, const Array& values)
{
    // Three records of 32 four-byte singles cover codes 32 to 127. Code 65 has b = 1 and i = 1, so
    // it lies at byte 4 of the second record. Codes below 32 are not stored.
    for (int b = 0; b < 3; ++b)
        for (int i = 0; i < 32; ++i)
            putMbf(records[static_cast<std::size_t>(firstRecord + b)], static_cast<std::size_t>(4 * i), values[32 + 32 * b + i]);
}

// The mirror of putCharSingles, with the same index arithmetic; the two must change together.
// Entries 0 to 31 of the array are left as they were.
template <class Array>
void getCharSingles(const StatisticsRecords& records, int firstRecord, Array& values)
{
    for (int b = 0; b < 3; ++b)
        for (int i = 0; i < 32; ++i)
            values[32 + 32 * b + i] = mbfAt(records[static_cast<std::size_t>(firstRecord + b)], static_cast<std::size_t>(4 * i));
}

} // namespace

std::string composeFileName(std::string_view madeDate, int userId, std::string_view userName, std::string_view madeTime)
{
    // Characters outside nameAlphabet are skipped, not replaced, so the two initials need not be
    // the first two characters of the name.
    std::string initials;
    for (char ch : userName)
        if (initials.size() < 2 && nameAlphabet.find(ch) != std::string_view::npos)
            initials += ch;
    // The seconds are appended in any case and the resize cuts what is not needed. With one usable
    // initial "A" and the time ending in "47" the pair is "A4"; with none it is "47". If even the
    // time is too short, zeros fill up.
    std::string_view seconds = madeTime.size() >= 2 ? madeTime.substr(madeTime.size() - 2) : madeTime;
    initials += seconds;
    initials.resize(2, '0');
    // The "00" only holds the place at positions 4 and 5, which withNumberPart overwrites with the
    // learner number.
    std::string name = "qd" + padded(madeDate.substr(0, std::min<std::size_t>(2, madeDate.size())), 2) + "00" + initials + ".qdc";
    return withNumberPart(name, ((userId % 100) + 100) % 100);
}

std::string withNumberPart(std::string_view fileName, int nn)
{
    // The name needs at least four characters, since replace throws when position 4 lies beyond
    // the end.
    std::string out(fileName);
    char digits[3];
    // The second remainder brings negative numbers into 0..99: -1 becomes 99. Two digits and the
    // closing zero then just fill the buffer.
    std::snprintf(digits, sizeof digits, "%02d", ((nn % 100) + 100) % 100);
    out.replace(4, 2, digits);
    return out;
}

// Only a to z are changed, by arithmetic on the codes, so the result does not depend on the
// locale.
std::string shownFileName(std::string_view fileName)
{
    std::string out(fileName);
    for (char& ch : out)
        if (ch >= 'a' && ch <= 'z')
            ch = static_cast<char>(ch - 'a' + 'A');
    return out;
}

// Takes characters 0-1, 3-4 and 8-9, so "12-05-1987" gives "120587". Padding to ten first keeps
// the last substr from throwing on a short text.
std::string dateMmddyy(std::string_view dateText)
{
    std::string text = padded(dateText, 10);
    return text.substr(0, 2) + text.substr(3, 2) + text.substr(8, 2);
}

// "12-05-1987" gives 12 x 1000 + 5 x 10 + 2 = 12052, which isFilledSlot takes apart again. The
// year digit repeats every ten years: 1993 and 2003 both give 8, so the code alone does not tell
// the decade.
std::int16_t dateCodeOf(std::string_view dateText)
{
    std::string text = padded(dateText, 10);
    int month = static_cast<int>(basicVal(text.substr(0, 2)));
    int day = static_cast<int>(basicVal(text.substr(3, 2)));
    int year = static_cast<int>(basicVal(text.substr(8, 2)));
    // One digit holds the year: 1985 is 0. Past 1994 the digit wraps
    // around rather than borrowing from the day.
    int yearDigit = ((year - 85) % 10 + 10) % 10;
    return clampInt16(month * 1000L + day * 10L + yearDigit);
}

// Cutting comes before the cast, because a speed of 300 would otherwise wrap to 44 instead of
// being stored as 255.
std::uint8_t speedByte(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }
// The limit of 100 matches decodeHeader, which refuses a file whose accuracy bytes are higher.
std::uint8_t accuracyByte(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 100)); }

std::string newHeaderRecord(std::string_view userName, std::int16_t userId, std::string_view madeDate,
    std::string_view madeClock, std::string_view keyboardLetter)
{
    // Starting from zero bytes makes every field not set below read as zero: empty letter lists,
    // no results, no pace and no completed cycles.
    std::string record(recordLength, '\0');
    std::string date = dateMmddyy(madeDate);
    std::string clock = clockText(madeClock);
    putText(record, header::name, padded(userName, header::nameWidth));
    putInt16(record, header::userId, userId);
    putText(record, header::firstDate, date);
    putText(record, header::madeClock, clock);
    // The last date and end clock start equal to the first ones; updateHeaderRecord moves them on
    // after a sitting.
    putText(record, header::lastDate, date);
    putText(record, header::endClock, clock);
    putInt16(record, header::sessionCount, 0);
    putMbf(record, header::totalSession, 0.0f);
    putMbf(record, header::totalTyping, 0.0f);
    // Only the first character of the layout text is kept, with 'Q' for an empty one.
    record[header::keyboard] = keyboardLetter.empty() ? 'Q' : keyboardLetter[0];
    record[header::levelMark] = 'B';
    return record;
}

FileResult<PersonalHeader> decodeHeader(std::string_view record)
{
    // All reads below use fixed offsets within 128 bytes, so the length has to be settled before
    // them. Bytes past 128 are ignored.
    if (record.size() < static_cast<std::size_t>(recordLength))
        return std::unexpected(fileCutShort);
    PersonalHeader h;
    h.lastDate = std::string(record.substr(header::lastDate, 6));
    h.sessionCount = int16At(record, header::sessionCount);
    h.totalSessionMinutes = mbfAt(record, header::totalSession);
    h.totalTypingMinutes = mbfAt(record, header::totalTyping);
    h.cyclesCompleted = int16At(record, header::cycles);
    h.bestAccuracy = byteAt(record, header::bestAccuracy);
    h.bestSpeed = byteAt(record, header::bestSpeed);
    h.averageAccuracy = byteAt(record, header::averageAccuracy);
    h.averageSpeed = byteAt(record, header::averageSpeed);
    // The lengths come from the file and are checked against the ten-byte capacity before they are
    // used to cut out the lists; a larger one would run into the neighbouring field.
    std::size_t fastest = byteAt(record, header::fastestLength);
    std::size_t slowest = byteAt(record, header::slowestLength);
    // Values no sitting can have written: a negative count or total, an
    // accuracy above 100 per cent, a negative pace or cycle count.
    if (h.sessionCount < 0 || fastest > letterListCapacity || slowest > letterListCapacity)
        return std::unexpected(fileMismatch);
    if (!totalWithin(h.totalSessionMinutes) || !totalWithin(h.totalTypingMinutes) || h.cyclesCompleted < 0
        || h.bestAccuracy > 100 || h.averageAccuracy > 100)
        return std::unexpected(fileMismatch);
    h.fastestLetters = std::string(record.substr(header::fastest, fastest));
    h.slowestLetters = std::string(record.substr(header::slowest, slowest));
    if (!isLetterText(h.fastestLetters) || !isLetterText(h.slowestLetters))
        return std::unexpected(fileMismatch);
    for (int m = 0; m < 2; ++m)
        for (int p = 0; p < 5; ++p) {
            // Row m and column p are flattened as 5m + p: pace[1][2] is value 7 and lies at byte
            // 104 + 14 = 118.
            h.pace[m][p] = int16At(record, header::pace + static_cast<std::size_t>(2 * (5 * m + p)));
            if (h.pace[m][p] < 0)
                return std::unexpected(fileMismatch);
        }
    return h;
}

FileResult<LetterStatistics> decodeStatistics(const StatisticsRecords& records)
{
    // Only records 2 to 20 are looked at; record 1 is decodeHeader's business.
    for (int n = 2; n <= statisticsRecords; ++n)
        if (records[static_cast<std::size_t>(n)].size() < static_cast<std::size_t>(recordLength))
            return std::unexpected(fileCutShort);
    LetterStatistics s;
    const std::string& orders = records[2];
    std::size_t at = ordersStart;
    for (std::size_t i = 0; i < 5; ++i) {
        std::size_t length = byteAt(orders, i);
        // The joined orders end at byte 32 + 96 = 128, the end of the record, so this test also
        // keeps substr within it. With lengths 32, 10, 0, 0 and 0 the orders start at 32, 64, 74,
        // 74 and 74.
        if (at + length > ordersStart + lettersCapacity)
            return std::unexpected(fileMismatch);
        s.letterOrder[i] = orders.substr(at, length);
        if (!isLetterOrder(s.letterOrder[i]))
            return std::unexpected(fileMismatch);
        at += length;
    }
    // Lines are built from all the letters (order 0) and from those to
    // learn or learned (orders 1 and 2): none of them may be missing, unless
    // all five are blank (the learner starts from the blank orders).
    if (!allBlank(s.letterOrder) && (s.letterOrder[0].empty() || (s.letterOrder[1].empty() && s.letterOrder[2].empty())))
        return std::unexpected(fileMismatch);
    // Sixty-four codes of two bytes fill record 3, code 65 lying at byte 66. The remaining 32
    // codes take only bytes 0 to 63 of record 4.
    for (int code = 32; code < 96; ++code)
        s.letterProgress[code] = int16At(records[3], static_cast<std::size_t>(2 * (code - 32)));
    for (int code = 96; code < 128; ++code)
        s.letterProgress[code] = int16At(records[4], static_cast<std::size_t>(2 * (code - 96)));
    // Four rows of eight singles fill the 128 bytes of record 5 exactly.
    for (int p = 0; p < 4; ++p)
        for (int col = 0; col < 8; ++col)
            s.phaseStats[p][col] = mbfAt(records[5], static_cast<std::size_t>(4 * (8 * p + col)));
    // Times take records 6 to 8 and 9 to 11, counts 12 to 14 and 15 to 17, and the errors 18 to
    // 20. encodeStatistics uses the same numbers.
    for (int m = 0; m < 2; ++m) {
        getCharSingles(records, 6 + 3 * m, s.charTime[m]);
        getCharSingles(records, 12 + 3 * m, s.charCount[m]);
    }
    getCharSingles(records, 18, s.charErrors);
    return s;
}

FileResult<PersonalRecords> decodePersonalRecords(const StatisticsRecords& records, std::int64_t fileLength,
    std::string_view keyboardLetter, const SlotReader& readSlot)
{
    // The minimum is 20 x 128 = 2560 bytes. Testing it first also keeps the slot arithmetic below
    // from going negative.
    if (fileLength < static_cast<std::int64_t>(statisticsRecords) * recordLength)
        return std::unexpected(fileCutShort);
    auto header = QD_TRY(decodeHeader(records[1]));
    // The slots start at byte 160 x 16 = 2560, directly after the statistics. A file of 24 records
    // has 3072 bytes and so room for 512 / 16 = 32 sittings.
    std::int64_t slotsHeld = (fileLength - static_cast<std::int64_t>(firstSlotRecord - 1) * slotLength) / slotLength;
    if (header.sessionCount > slotsHeld)
        return std::unexpected(fileMismatch);
    PersonalRecords decoded { header, std::nullopt };
    // With no sitting counted, `statistics` stays empty and readSlot is not called, so whatever
    // records 2 to 20 hold cannot make the file fail.
    if (header.sessionCount > 0) {
        auto statistics = QD_TRY(decodeStatistics(records));
        // Only the first two orders are filled in: all the letters by frequency, and the layout's
        // teaching order. The other three remain empty.
        if (allBlank(statistics.letterOrder)) {
            statistics.letterOrder[0] = frequencyOrder;
            statistics.letterOrder[1] = teachingOrderOf(keyboardLetter);
        }
        decoded.statistics = statistics;
        // Sittings are written one after another: the last one counted
        // must be there.
        auto slot = QD_TRY(readSlot(static_cast<std::int64_t>(firstSlotRecord - 1 + header.sessionCount - 1) * slotLength));
        // Room for a slot does not show that it was written, as the file may be longer than its
        // history, hence the look at the date. For a count of 1 the offset read is 2560.
        if (!isFilledSlot(slot))
            return std::unexpected(fileMismatch);
    }
    return decoded;
}

bool isFilledSlot(std::string_view slot)
{
    if (slot.size() < static_cast<std::size_t>(slotLength))
        return false;
    // 12052 gives month 12 and, from 52 / 10, day 5; the year digit drops out. A slot of zero
    // bytes gives month 0 and counts as not filled, and so does a negative code.
    int code = int16At(slot, 0);
    int month = code / 1000;
    int day = code % 1000 / 10;
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// The last date is not passed on to the session record; a caller that needs it takes it from the
// header.
void applyHeader(SessionRecord& r, const PersonalHeader& h)
{
    r.sessionCount = h.sessionCount;
    r.totalSessionMinutes = h.totalSessionMinutes;
    r.totalTypingMinutes = h.totalTypingMinutes;
    r.cyclesCompleted = h.cyclesCompleted;
    r.bestAccuracy = h.bestAccuracy;
    r.bestSpeed = h.bestSpeed;
    r.averageAccuracy = h.averageAccuracy;
    r.averageSpeed = h.averageSpeed;
    r.fastestLetters = h.fastestLetters;
    r.slowestLetters = h.slowestLetters;
    // Copies the two rows as one run of ten values, which relies on both arrays having the shape 2
    // x 5. applyStatistics copies its tables in the same way.
    std::copy(&h.pace[0][0], &h.pace[0][0] + 10, &r.pace[0][0]);
}

// The whole 128-entry arrays are copied, so the session's values for codes 0 to 31 are replaced
// too, with the zeros that decodeStatistics leaves there.
void applyStatistics(SessionRecord& r, const LetterStatistics& s)
{
    for (std::size_t i = 0; i < 5; ++i)
        r.letterOrder[i] = s.letterOrder[i];
    std::copy(std::begin(s.letterProgress), std::end(s.letterProgress), std::begin(r.letterProgress));
    std::copy(&s.phaseStats[0][0], &s.phaseStats[0][0] + 32, &r.phaseStats[0][0]);
    std::copy(&s.charTime[0][0], &s.charTime[0][0] + 256, &r.charTime[0][0]);
    std::copy(&s.charCount[0][0], &s.charCount[0][0] + 256, &r.charCount[0][0]);
    std::copy(std::begin(s.charErrors), std::end(s.charErrors), std::begin(r.charErrors));
}

void updateHeaderRecord(std::string& record, const SessionRecord& r, std::string_view todayDateText,
    const ClockBytes& endClock, float sittingMinutes)
{
    // A shorter record is filled with zero bytes so that the fixed offsets below exist.
    record.resize(recordLength, '\0');
    putText(record, header::lastDate, dateMmddyy(todayDateText));
    putText(record, header::endClock, std::string(endClock.begin(), endClock.end()));
    // The sitting count and both totals are taken from the record and added to, not copied from
    // the session. Calling this twice for one sitting would count it twice.
    putInt16(record, header::sessionCount, clampInt16(int16At(record, header::sessionCount) + 1L));
    putMbf(record, header::totalSession, mbfAt(record, header::totalSession) + sittingMinutes);
    putMbf(record, header::totalTyping, mbfAt(record, header::totalTyping) + r.sittingTypingMinutes);
    putInt16(record, header::cycles, r.cyclesCompleted);
    record[header::bestAccuracy] = static_cast<char>(accuracyByte(r.bestAccuracy));
    record[header::bestSpeed] = static_cast<char>(speedByte(r.bestSpeed));
    record[header::averageAccuracy] = static_cast<char>(accuracyByte(r.averageAccuracy));
    record[header::averageSpeed] = static_cast<char>(speedByte(r.averageSpeed));
    // Lists are cut to ten characters because decodeHeader refuses a greater length byte. The
    // blanks that fill up the field are not counted in the length.
    std::string_view fastest = r.fastestLetters.view().substr(0, std::min<std::size_t>(r.fastestLetters.size(), letterListCapacity));
    std::string_view slowest = r.slowestLetters.view().substr(0, std::min<std::size_t>(r.slowestLetters.size(), letterListCapacity));
    record[header::fastestLength] = static_cast<char>(fastest.size());
    record[header::slowestLength] = static_cast<char>(slowest.size());
    putText(record, header::fastest, padded(fastest, letterListCapacity));
    putText(record, header::slowest, padded(slowest, letterListCapacity));
    for (int m = 0; m < 2; ++m)
        for (int p = 0; p < 5; ++p)
            putInt16(record, header::pace + static_cast<std::size_t>(2 * (5 * m + p)), r.pace[m][p]);
    // These words hold the values without the byte limits: a best speed of 300 is 255 in its byte
    // and 300 here.
    putInt16(record, header::bestAccuracyWord, r.bestAccuracy);
    putInt16(record, header::bestSpeedWord, r.bestSpeed);
}

StatisticsRecords encodeStatistics(const SessionRecord& r)
{
    // Entries 0 and 1 stay empty strings; the header record is made by updateHeaderRecord.
    StatisticsRecords records;
    for (int n = 2; n <= statisticsRecords; ++n)
        records[static_cast<std::size_t>(n)] = std::string(recordLength, '\0');
    std::string& orders = records[2];
    std::string joined;
    for (std::size_t i = 0; i < 5; ++i) {
        std::string_view order = r.letterOrder[i].view();
        // The five orders share 96 bytes, earlier ones first. With 60 and 50 characters the second
        // is cut to 36 and the rest get length 0. The length bytes hold the cut lengths, so
        // decodeStatistics finds its way through the joined text.
        std::size_t room = lettersCapacity - joined.size();
        std::size_t length = std::min(order.size(), room);
        orders[i] = static_cast<char>(length);
        joined += order.substr(0, length);
    }
    putText(orders, ordersStart, padded(joined, lettersCapacity));
    for (int code = 32; code < 96; ++code)
        putInt16(records[3], static_cast<std::size_t>(2 * (code - 32)), r.letterProgress[code]);
    for (int code = 96; code < 128; ++code)
        putInt16(records[4], static_cast<std::size_t>(2 * (code - 96)), r.letterProgress[code]);
    // Record 4's unread second half: what the shared buffer still holds.
    std::copy(records[3].begin() + 64, records[3].end(), records[4].begin() + 64);
    for (int p = 0; p < 4; ++p)
        for (int col = 0; col < 8; ++col)
            putMbf(records[5], static_cast<std::size_t>(4 * (8 * p + col)), r.phaseStats[p][col]);
    for (int m = 0; m < 2; ++m) {
        putCharSingles(records, 6 + 3 * m, r.charTime[m]);
        putCharSingles(records, 12 + 3 * m, r.charCount[m]);
    }
    putCharSingles(records, 18, r.charErrors);
    return records;
}

// The date code must name a month and a day, or isFilledSlot will take the slot for an unwritten
// one.
std::string sittingSlot(std::int16_t dateCode, std::int16_t minutes, const SessionRecord& r)
{
    std::string slot(slotLength, '\0');
    putInt16(slot, 0, dateCode);
    putInt16(slot, 2, minutes);
    // The order of this list is the byte order in the file, which decodeSlot repeats. Bytes 8 to
    // 11 pair the accuracies of letters with the speeds of words, and bytes 12 to 15 the other way
    // round.
    const std::uint8_t results[12] = {
        accuracyByte(r.bestAccuracy),
        speedByte(r.bestSpeed),
        accuracyByte(r.averageAccuracy),
        speedByte(r.averageSpeed),
        accuracyByte(r.lessonBestAccuracyLetters),
        speedByte(r.lessonBestSpeedWords),
        accuracyByte(r.lessonAverageAccuracyLetters),
        speedByte(r.lessonAverageSpeedWords),
        accuracyByte(r.lessonBestAccuracyWords),
        speedByte(r.lessonBestSpeedLetters),
        accuracyByte(r.lessonAverageAccuracyWords),
        speedByte(r.lessonAverageSpeedLetters),
    };
    for (std::size_t i = 0; i < 12; ++i)
        slot[4 + i] = static_cast<char>(results[i]);
    return slot;
}

// `k` indexes the page arrays directly and must lie in 1..sittingsPerPage. A short slot is
// completed with zero bytes, so missing values read as 0.
void decodeSlot(std::string_view slot, SittingPage& page, int k)
{
    std::string bytes(slot.substr(0, std::min<std::size_t>(slot.size(), slotLength)));
    bytes.resize(slotLength, '\0');
    page.dateCode[k] = int16At(bytes, 0);
    page.sittingLength[k] = int16At(bytes, 2);
    page.overallBestAccuracy[k] = byteAt(bytes, 4);
    page.overallBestSpeed[k] = byteAt(bytes, 5);
    page.overallAverageAccuracy[k] = byteAt(bytes, 6);
    page.overallAverageSpeed[k] = byteAt(bytes, 7);
    page.sittingBestAccuracy[k] = byteAt(bytes, 8);
    page.sittingBestSpeed[k] = byteAt(bytes, 9);
    page.sittingAverageAccuracy[k] = byteAt(bytes, 10);
    page.sittingAverageSpeed[k] = byteAt(bytes, 11);
    page.sittingBestAccuracyWords[k] = byteAt(bytes, 12);
    page.sittingBestSpeedLetters[k] = byteAt(bytes, 13);
    page.sittingAverageAccuracyWords[k] = byteAt(bytes, 14);
    page.sittingAverageSpeedLetters[k] = byteAt(bytes, 15);
}

} // namespace desk

// Encoding and checking of the lesson journal.
#include "common/learner_files/sitting_journal.h"

#include "common/text/checksum.h"
#include "common/record/record_bounds.h"

#include <algorithm>
#include <cstring>

namespace {

// Turns a sitting journal into one blob of fixed size and back. Encoding puts the clock bytes, the
// date text and the raw record bytes behind a header that carries their size and checksum.
// Decoding checks the header against those bytes before it copies any of them out, then checks the
// values themselves. Header and record are stored as they lie in memory, so a change to either
// layout changes the file format.
constexpr std::uint32_t magic = 0x4A4A4451; // "QDJJ"
constexpr std::uint16_t formatVersion = 1;

struct Header {
    std::uint32_t magic;
    std::uint16_t version;
    std::uint16_t lines;
    std::uint32_t size;     // bytes after the header
    std::uint32_t checksum; // FNV-1a of those bytes
};

constexpr std::size_t dateLength = 10;
// Clock bytes, date text, record: encodeJournal and decodeJournal must keep this order and these
// widths alike.
constexpr std::size_t payloadSize = 4 + dateLength + sizeof(SessionRecord);

// MM-DD-YYYY with digits where digits belong.
bool isDateText(std::string_view text)
{
    if (text.size() != dateLength || text[2] != '-' || text[5] != '-')
        return false;
    for (std::size_t i : { 0, 1, 3, 4, 6, 7, 8, 9 })
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

} // namespace

std::string journalNameOf(std::string_view learnerFile)
{
    std::string name(learnerFile.substr(0, learnerFile.rfind('.')));
    return name + ".qdj";
}

std::string setAsideNameOf(std::string_view journalName) { return std::string(journalName) + ".bad"; }

std::string encodeJournal(const SittingJournal& j)
{
    std::string payload;
    payload.append(reinterpret_cast<const char*>(j.endClock.data()), 4);
    std::string date = j.endDate.substr(0, dateLength);
    // A short date is padded so that the record still starts at payload byte 14; isDateText then
    // refuses the blanks on reading.
    date.resize(dateLength, ' ');
    payload += date;
    payload.append(reinterpret_cast<const char*>(&j.record), sizeof j.record);
    // A negative count wraps above 32767 here (-1 is stored as 65535), which decodeJournal
    // refuses.
    Header h { magic, formatVersion, static_cast<std::uint16_t>(j.lines), static_cast<std::uint32_t>(payload.size()), fnv1a(payload) };
    std::string blob(reinterpret_cast<const char*>(&h), sizeof h);
    return blob + payload;
}

std::optional<SittingJournal> decodeJournal(std::string_view blob)
{
    // The exact size comes first, as the copies below rely on it to stay inside the blob.
    if (blob.size() != sizeof(Header) + payloadSize)
        return std::nullopt;
    Header h {};
    std::memcpy(&h, blob.data(), sizeof h);
    std::string_view payload = blob.substr(sizeof h);
    if (h.magic != magic || h.version != formatVersion || h.size != payloadSize || h.checksum != fnv1a(payload))
        return std::nullopt;
    SittingJournal j;
    if (h.lines < 1 || h.lines > 32767)
        return std::nullopt;
    j.lines = static_cast<std::int16_t>(h.lines);
    std::memcpy(j.endClock.data(), payload.data(), 4);
    j.endDate = std::string(payload.substr(4, dateLength));
    std::memcpy(&j.record, payload.data() + 4 + dateLength, sizeof j.record);
    // What desk relies on when it records the journal.
    const ClockBytes& t = j.endClock;
    bool clockGood = t[0] < 24 && t[1] < 60 && t[2] < 60 && t[3] < 100;
    if (!clockGood || !isDateText(j.endDate) || j.record.state != stages::lessonLeft || j.record.userFile.size() == 0)
        return std::nullopt;
    // The record within the bounds a hand-off blob's must keep.
    if (fieldOutOfBounds(j.record))
        return std::nullopt;
    return j;
}

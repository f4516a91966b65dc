// Platform services over a backend: keys, sleeping, and the settable clock.
#include "common/platform/platform.h"

#include <charconv>
#include <ctime>

// Turns backend keys into the strings the programs read, and keeps a settable clock on top of the
// backend's local time. Waiting and sleeping present the screen first, so what was drawn is
// visible meanwhile. The clock readers go through localMicros, which adds state.clockOffsetMicros;
// setDate and setTime check the whole text before they move that offset, so a refused text changes
// nothing. The constructor binds references, so the backend, files and printer must outlive the
// object.
Platform::Platform(Backend& b, Files& f, Printer& p)
    : backend(b)
    , files(f)
    , printer(p)
{
}

std::string Platform::inkey(Refused refused)
{
    auto key = backend.takeKey();
    while (key && *key == refusedCharacterKey && refused == Refused::skipped)
        key = backend.takeKey();
    if (!key)
        return {};
    // Updated when a key is taken, not on an empty poll, so lastKeyWasCtrlC still answers for the
    // last key given.
    lastCtrlC_ = *key == ctrlCKey;
    if (*key == refusedCharacterKey)
        return std::string(1, refusedCharacter);
    // Ctrl+C carries character 3 but must arrive as an extended key, so it falls through to a zero
    // and scan code 65.
    if (key->ch != 0 && !lastCtrlC_)
        return std::string(1, static_cast<char>(key->ch));
    std::string text(2, '\0');
    text[1] = static_cast<char>(key->scan);
    return text;
}

bool Platform::waitKeyUntil(std::int64_t deadline)
{
    present();
    return backend.waitKeyUntil(deadline);
}

void Platform::sleepMicros(std::int64_t micros)
{
    present();
    if (micros > 0)
        backend.sleepUntil(backend.monotonicMicros() + micros);
}

std::int64_t Platform::localMicros() { return backend.localWallMicros() + state.clockOffsetMicros; }

namespace {

constexpr std::int64_t microsPerSecond = 1000000;
constexpr std::int64_t microsPerDay = 86400 * microsPerSecond;

std::tm brokenDown(std::int64_t micros)
{
    std::time_t seconds = static_cast<std::time_t>(micros / microsPerSecond);
    // Division rounds toward zero, so times before 1970 need one step down: -1 microsecond gives
    // second -1, which is 23:59:59 on 31 December 1969.
    if (micros < 0 && micros % microsPerSecond != 0)
        --seconds;
    std::tm tm {};
    // The microseconds are already shifted to local time; localtime_r would apply the zone a
    // second time.
    gmtime_r(&seconds, &tm);
    return tm;
}

std::string twoDigits(int v) { return { static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10) }; }

// Reads up to `maxDigits` digits; false when none.
bool readNumber(std::string_view text, std::size_t& pos, int maxDigits, int& value)
{
    std::size_t start = pos;
    value = 0;
    // Digits past the limit stay unread: "20245" with a limit of 4 stops after 2024, and setDate
    // then refuses the text for its remainder.
    while (pos < text.size() && pos - start < static_cast<std::size_t>(maxDigits) && text[pos] >= '0' && text[pos] <= '9')
        value = value * 10 + (text[pos++] - '0');
    return pos > start;
}

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m)
{
    static constexpr int days[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

} // namespace

std::array<std::uint8_t, 4> Platform::timeOfDay()
{
    std::int64_t micros = localMicros();
    std::int64_t inDay = ((micros % microsPerDay) + microsPerDay) % microsPerDay;
    // For example, 13:45:30.25 is 4953025 hundredths: / 360000 gives 13, / 6000 % 60 gives 45, /
    // 100 % 60 gives 30 and % 100 gives 25.
    std::int64_t hundredths = inDay / 10000;
    return {
        static_cast<std::uint8_t>(hundredths / 360000),
        static_cast<std::uint8_t>(hundredths / 6000 % 60),
        static_cast<std::uint8_t>(hundredths / 100 % 60),
        static_cast<std::uint8_t>(hundredths % 100),
    };
}

std::string Platform::dateText()
{
    std::tm tm = brokenDown(localMicros());
    return twoDigits(tm.tm_mon + 1) + "-" + twoDigits(tm.tm_mday) + "-" + std::to_string(tm.tm_year + 1900);
}

std::string Platform::timeText()
{
    std::tm tm = brokenDown(localMicros());
    return twoDigits(tm.tm_hour) + ":" + twoDigits(tm.tm_min) + ":" + twoDigits(tm.tm_sec);
}

FileStatus Platform::setDate(std::string_view text)
{
    std::size_t pos = 0;
    int month = 0, day = 0, year = 0;
    auto separator = [&] {
        if (pos < text.size() && (text[pos] == '-' || text[pos] == '/')) {
            ++pos;
            return true;
        }
        return false;
    };
    if (!readNumber(text, pos, 2, month) || !separator() || !readNumber(text, pos, 2, day) || !separator())
        return std::unexpected(fileError::illegalFunctionCall);
    std::size_t yearStart = pos;
    if (!readNumber(text, pos, 4, year) || pos != text.size())
        return std::unexpected(fileError::illegalFunctionCall);
    std::size_t yearDigits = pos - yearStart;
    // Two digits cover 1980 to 2079: 79 becomes 2079 and 80 becomes 1980.
    if (yearDigits == 2)
        year += year < 80 ? 2000 : 1900;
    else if (yearDigits != 4)
        return std::unexpected(fileError::illegalFunctionCall);
    // The month is checked before daysInMonth uses it as an array index.
    if (year < 1980 || year > 2099 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return std::unexpected(fileError::illegalFunctionCall);

    std::int64_t micros = localMicros();
    std::int64_t inDay = ((micros % microsPerDay) + microsPerDay) % microsPerDay;
    std::tm target {};
    target.tm_year = year - 1900;
    target.tm_mon = month - 1;
    target.tm_mday = day;
    std::int64_t wantedDayStart = static_cast<std::int64_t>(timegm(&target)) * microsPerSecond;
    // micros already contains the old offset, so the difference is added, not assigned: at 10:00
    // on the 5th, a date of the 7th adds exactly two days.
    state.clockOffsetMicros += wantedDayStart + inDay - micros;
    return {};
}

FileStatus Platform::setTime(std::string_view text)
{
    std::size_t pos = 0;
    int hour = 0, minute = 0, second = 0;
    if (!readNumber(text, pos, 2, hour))
        return std::unexpected(fileError::illegalFunctionCall);
    // Minutes and seconds may be left out, so "9" is 09:00:00, but a colon needs a digit after it:
    // "9:" is refused.
    if (pos < text.size()) {
        if (text[pos++] != ':' || !readNumber(text, pos, 2, minute))
            return std::unexpected(fileError::illegalFunctionCall);
        if (pos < text.size() && (text[pos++] != ':' || !readNumber(text, pos, 2, second)))
            return std::unexpected(fileError::illegalFunctionCall);
    }
    if (pos != text.size() || hour > 23 || minute > 59 || second > 59)
        return std::unexpected(fileError::illegalFunctionCall);
    std::int64_t micros = localMicros();
    // Taking off the time of day leaves midnight of the current date, so the new time falls on the
    // same day.
    std::int64_t dayStart = micros - (((micros % microsPerDay) + microsPerDay) % microsPerDay);
    std::int64_t wanted = dayStart + (static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second) * microsPerSecond;
    state.clockOffsetMicros += wanted - micros;
    return {};
}

// Learners with a history for the statistics, sitting and delete scenarios:
// a personal file with chosen totals and sitting slots written byte for
// byte, and a backend that keeps every screen shown, so a screen that
// stands only during a pause can be looked at afterwards.
#pragma once

#include "common/text/mbf.h"
#include "tests/scenario/desk_scenario.h"

#include <sys/stat.h>

#include <string>
#include <vector>

namespace desktest {

struct SittingValues {
    std::string date = "12-20-2026";
    int minutes = 30;
    int bestSpeed = 30, averageSpeed = 25, bestAccuracy = 95, averageAccuracy = 90;
};

struct History {
    std::string lastDate = "122026";
    float totalSessionMinutes = 0, totalTypingMinutes = 0;
    int bestSpeed = 0, averageSpeed = 0, bestAccuracy = 0, averageAccuracy = 0;
    std::string fastest, slowest;
    std::vector<SittingValues> sittings;
};

// Sitting n (1-based) of a simple history: dates on following days of
// December 2026, values that tell the sittings apart.
inline SittingValues numberedSitting(int n)
{
    int day = (n - 1) % 28 + 1;
    std::string date = std::string("12-") + (day < 10 ? "0" : "") + std::to_string(day) + "-2026";
    return { date, n, 20 + n, 10 + n, 70 + n, 60 + n };
}

// The personal file of a learner with this history: the header's totals,
// bests and letter lists, and one slot per sitting.
inline std::string personalFile(const std::string& name, int userId, char layout, const History& h)
{
    std::string bytes = desk::newHeaderRecord(name, static_cast<std::int16_t>(userId), "12-01-2026", std::string(4, '\0'), std::string(1, layout));
    std::copy(h.lastDate.begin(), h.lastDate.end(), bytes.begin() + 35);
    putInt16(bytes, 45, static_cast<std::int16_t>(h.sittings.size()));
    putMbf(bytes, 47, h.totalSessionMinutes);
    putMbf(bytes, 51, h.totalTypingMinutes);
    bytes[76] = static_cast<char>(h.fastest.size());
    bytes[77] = static_cast<char>(h.slowest.size());
    std::copy(h.fastest.begin(), h.fastest.end(), bytes.begin() + 78);
    std::copy(h.slowest.begin(), h.slowest.end(), bytes.begin() + 88);
    bytes[98] = static_cast<char>(h.bestAccuracy);
    bytes[99] = static_cast<char>(h.bestSpeed);
    bytes[100] = static_cast<char>(h.averageAccuracy);
    bytes[101] = static_cast<char>(h.averageSpeed);
    std::size_t n = h.sittings.size();
    bytes.resize(3072 + 16 * (n > 32 ? n - 32 : 0), '\0');
    putBlankLetterOrders(bytes, layout);
    for (std::size_t i = 0; i < h.sittings.size(); ++i) {
        const SittingValues& s = h.sittings[i];
        std::string slot(16, '\0');
        putInt16(slot, 0, desk::dateCodeOf(s.date));
        putInt16(slot, 2, static_cast<std::int16_t>(s.minutes));
        // Bytes 5-8 the overall values, 9-12 the sitting's own, 13-16 unread.
        const int values[12] = { 99, 99, 99, 99, s.bestAccuracy, s.bestSpeed, s.averageAccuracy, s.averageSpeed, 1, 2, 3, 4 };
        for (int b = 0; b < 12; ++b)
            slot[static_cast<std::size_t>(4 + b)] = static_cast<char>(values[b]);
        std::copy(slot.begin(), slot.end(), bytes.begin() + static_cast<std::ptrdiff_t>(2560 + 16 * i));
    }
    return bytes;
}

// Learner `k` of a roster written by writeLearners, given this history.
inline void giveHistory(Tutor& t, const std::string& name, int k, char layout, const History& h)
{
    writeFile(t.home / desk::composeFileName("12-01-2026", k, name, "09:00:00"), personalFile(name, k, layout, h));
}

inline std::string learnerFileName(const std::string& name, int k) { return desk::composeFileName("12-01-2026", k, name, "09:00:00"); }

// The printout split into its lines (each ended by CR LF).
inline std::vector<std::string> printedLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(bytes.substr(at, end - at));
    if (at != bytes.size())
        lines.push_back(bytes.substr(at) + "<no line end>");
    return lines;
}

inline std::string withoutTrailingBlanks(std::string text)
{
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

inline ino_t inodeOf(const std::filesystem::path& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Passes everything to the headless backend and keeps each screen shown.
class RecordingBackend final : public Backend {
public:
    explicit RecordingBackend(HeadlessBackend& inner)
        : inner_(inner)
    {
    }
    std::int64_t monotonicMicros() override { return inner_.monotonicMicros(); }
    std::int64_t localWallMicros() override { return inner_.localWallMicros(); }
    std::optional<RawKey> takeKey() override { return inner_.takeKey(); }
    bool waitKeyUntil(std::int64_t deadline) override { return inner_.waitKeyUntil(deadline); }
    void sleepUntil(std::int64_t deadline) override { inner_.sleepUntil(deadline); }
    void present(const ScreenBuffer& screen) override
    {
        shown.push_back(screen);
        inner_.present(screen);
    }

    std::vector<ScreenBuffer> shown;

private:
    HeadlessBackend& inner_;
};

// Makes the tutor's programs run over `recorder` from now on.
inline void recordScreens(Tutor& t, RecordingBackend& recorder)
{
    PlatformState state = t.platform->state;
    ScreenBuffer screen = t.platform->console.buffer();
    t.platform = std::make_unique<Platform>(recorder, *t.files, t.printer);
    t.platform->state = state;
    t.platform->console.buffer() = screen;
}

} // namespace desktest

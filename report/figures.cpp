// Per-key figures, letters learned and dates of a learner.
#include "report/figures.h"

#include "common/record/session_record.h"
#include "common/keyboard/keyboard_layouts.h"
#include "common/learner_files/letter_orders.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

namespace report {

namespace {

// Derives key times, error shares, letters learned, records and dates from a learner's data.
// layoutKeys hands out a blank key list built by buildLayoutKeys, and keyFigures adds the
// learner's statistics to that copy. slowestKeys and mostErrorProneKeys filter, sort and cut such
// a list through ranked. lettersLearned relies on recordsOf to tell whether an accuracy was ever
// measured. A figure without a measurement is an empty optional, so it is not mistaken for a zero.
constexpr int spaceBarRow = 5;

std::vector<KeyFigures> buildLayoutKeys(std::string_view keyboardLetter)
{
    // The tutor's own layout tables, built as board builds them.
    auto r = std::make_unique<SessionRecord>();
    // Both tables must be filled before the loop below, which takes the scan codes of each row
    // from one and the characters from the other.
    buildLayoutStrings(*r, keyboardLetter);
    buildRowTable(*r);
    std::vector<KeyFigures> keys;
    for (int row = 1; row <= typingRowCount; ++row)
        for (int n = r->rowFirstScanCode[row]; n <= r->rowLastScanCode[row]; ++n) {
            char unshifted = static_cast<char>(r->layoutUnshifted.at1(static_cast<std::size_t>(n)));
            char shifted = static_cast<char>(r->layoutShifted.at1(static_cast<std::size_t>(n)));
            KeyFigures key;
            key.row = row;
            key.key = unshifted;
            key.characters = { unshifted, shifted };
            keys.push_back(key);
        }
    // The space bar has a single character. Listing it twice, as unshifted and shifted, would make
    // keyFigures add its counts twice.
    KeyFigures space;
    space.row = spaceBarRow;
    space.characters = " ";
    keys.push_back(space);
    return keys;
}

template <class Better>
std::vector<KeyFigures> ranked(const std::vector<KeyFigures>& keys, std::size_t limit, bool (*eligible)(const KeyFigures&), Better better)
{
    std::vector<KeyFigures> out;
    std::copy_if(keys.begin(), keys.end(), std::back_inserter(out), eligible);
    // Stable, so that keys with equal figures stay in the order they came in.
    std::stable_sort(out.begin(), out.end(), better);
    // Without this test a short list would be filled up with blank keys to reach the limit.
    if (out.size() > limit)
        out.resize(limit);
    return out;
}

} // namespace

std::optional<double> KeyFigures::msPerKey() const
{
    if (count <= 0)
        return std::nullopt;
    // 30 wait units over 4 strokes give 30 x 20 / 4 = 150 ms.
    return waitUnits * msPerWaitUnit / count;
}

std::optional<double> KeyFigures::errorShare() const
{
    if (count <= 0)
        return std::nullopt;
    // Wrong keys are counted apart from strokes, so the share can pass 1: 3 wrong keys over 2
    // strokes give 1.5.
    return wrongKeys / count;
}

bool KeyFigures::errorProne() const
{
    auto share = errorShare();
    // Wrong keys without a counted stroke have no share but still mark the key. The limit itself
    // counts: 1 wrong in 10 is marked.
    return wrongKeys > 0 && (!share || *share >= highErrorShare);
}

std::vector<KeyFigures> layoutKeys(std::string_view keyboardLetter)
{
    // Built once for each layout of the table.
    static const auto keysOfLayouts = [] {
        std::array<std::vector<KeyFigures>, layoutTable.size()> keys;
        // The view is given its length of 1 because a lone char has no terminating zero.
        for (std::size_t i = 0; i < layoutTable.size(); ++i)
            keys[i] = buildLayoutKeys(std::string_view(&layoutTable[i].letter, 1));
        return keys;
    }();
    const LayoutDefinition* layout = layoutOfLetter(keyboardLetter);
    if (!layout)
        return {};
    // The layout points into layoutTable, so its distance from the start is the index of its keys.
    // They are returned as a copy, which the caller may fill without touching the shared list.
    return keysOfLayouts[static_cast<std::size_t>(layout - layoutTable.data())];
}

std::vector<KeyFigures> keyFigures(const Learner& learner)
{
    // Empty for a layout letter the table does not know, and then no figures come out.
    std::vector<KeyFigures> keys = layoutKeys(learner.entry.rosterKeyboard);
    if (!learner.statistics)
        return keys;
    const desk::LetterStatistics& s = *learner.statistics;
    for (KeyFigures& key : keys)
        for (char ch : key.characters) {
            auto c = static_cast<unsigned char>(ch);
            // Skips characters outside 32 to 127. The unsigned cast keeps a byte above 127 from
            // becoming a negative index.
            if (c < 32 || c > 127)
                continue;
            // The first index is the pace mode; both are added up. Wrong keys are kept without
            // that split.
            key.count += static_cast<double>(s.charCount[0][c]) + static_cast<double>(s.charCount[1][c]);
            key.waitUnits += static_cast<double>(s.charTime[0][c]) + static_cast<double>(s.charTime[1][c]);
            key.wrongKeys += static_cast<double>(s.charErrors[c]);
        }
    return keys;
}

std::vector<KeyFigures> slowestKeys(const std::vector<KeyFigures>& keys, std::size_t limit)
{
    // The filter on strokes ensures that msPerKey has a value when the comparison dereferences it.
    return ranked(keys, limit, [](const KeyFigures& k) { return k.count > 0; },
        [](const KeyFigures& a, const KeyFigures& b) { return *a.msPerKey() > *b.msPerKey(); });
}

std::vector<KeyFigures> mostErrorProneKeys(const std::vector<KeyFigures>& keys, std::size_t limit)
{
    // A key with wrong keys but no counted stroke is the worst of all.
    auto share = [](const KeyFigures& k) { return k.errorShare().value_or(1e300); };
    // The filter captures nothing and so fits ranked's function pointer; the comparison captures
    // share, which is why ranked takes it as a template parameter.
    return ranked(keys, limit, [](const KeyFigures& k) { return k.wrongKeys > 0; },
        [&](const KeyFigures& a, const KeyFigures& b) { return share(a) > share(b); });
}

std::optional<LettersLearned> lettersLearned(const Learner& learner)
{
    constexpr int beginner = 1;
    if (learner.entry.rosterLevel != beginner && !recordsOf(learner).bestAccuracy)
        return std::nullopt;
    std::string_view order = teachingOrderOf(learner.entry.rosterKeyboard);
    int total = static_cast<int>(order.size());
    // Before the first sitting no letter counts as learned, whatever the statistics hold.
    if (!learner.statistics || learner.header.sessionCount <= 0)
        return LettersLearned { 0, total };
    int toLearn = static_cast<int>(learner.statistics->letterOrder[1].size());
    // With 30 letters in the order and 12 waiting, 18 are learned. The clamp gives 0, not -5, when
    // a stored list holds 35.
    return LettersLearned { std::clamp(total - toLearn, 0, total), total };
}

Records recordsOf(const Learner& learner)
{
    // The last sitting's records carry whether any line of their kind came
    // before.
    const desk::PersonalHeader& h = learner.header;
    if (learner.sittings.empty())
        return {};
    const Sitting& last = learner.sittings.back();
    return { measuredFigure(last.recordBestSpeed.has_value(), h.bestSpeed), measuredFigure(last.recordAverageSpeed.has_value(), h.averageSpeed),
        measuredFigure(last.recordBestAccuracy.has_value(), h.bestAccuracy),
        measuredFigure(last.recordAverageAccuracy.has_value(), h.averageAccuracy) };
}

std::optional<Date> firstSittingDate(const Learner& learner)
{
    return learner.sittings.empty() ? std::nullopt : learner.sittings.front().date;
}

std::optional<Date> lastSittingDate(const Learner& learner)
{
    // A sitting may itself have no date, so the result can be empty even when there are sittings.
    return learner.sittings.empty() ? std::nullopt : learner.sittings.back().date;
}

std::string dateText(const Date& date, DateForm form)
{
    if (form == DateForm::iso)
        return isoDate(date);
    char text[16];
    // The month is padded with a blank, the day and year with zeros: 7 March 2024 gives "
    // 3-07-24".
    std::snprintf(text, sizeof text, "%2d-%02d-%02d", date.month, date.day, date.year % 100);
    return text;
}

std::string isoDate(const Date& date)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::string isoDateTime(std::string_view dateText, std::string_view timeText)
{
    // Tests each place against the length before reading it, so a short text fails instead of
    // being read past its end.
    auto digitsAt = [](std::string_view t, std::initializer_list<std::size_t> places) {
        return std::all_of(places.begin(), places.end(), [&](std::size_t i) { return i < t.size() && t[i] >= '0' && t[i] <= '9'; });
    };
    if (dateText.size() != 10 || timeText.size() != 8 || !digitsAt(dateText, { 0, 1, 3, 4, 6, 7, 8, 9 })
        || !digitsAt(timeText, { 0, 1, 3, 4, 6, 7 }))
        return "";
    // Year, month and day are picked by position: "03-07-2024" gives 2024-03-07.
    std::string out(dateText.substr(6, 4));
    out += "-";
    out += dateText.substr(0, 2);
    out += "-";
    out += dateText.substr(3, 2);
    out += "T";
    out += timeText;
    return out;
}

std::string_view levelName(int level)
{
    static constexpr std::string_view names[] = { "Beginner", "Intermediate", "Advanced" };
    // Levels count from 1 and the names from 0, hence the shift; another level gives a question
    // mark.
    return level >= 1 && level <= 3 ? names[level - 1] : "?";
}

} // namespace report

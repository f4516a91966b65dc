// The check of a recorded sitting.
#include "tests/scenario/soak_sitting_check.h"

#include "common/learner_files/personal_record_format.h"
#include "common/learner_files/roster_format.h"
#include "common/learner_files/sitting_journal.h"
#include "common/text/mbf.h"
#include "tests/scenario/typist.h"

#include <gtest/gtest.h>

#include <fstream>

namespace soak {

namespace {

using namespace desk;

// Rebuilds the bytes a sitting should have written and compares them with the learner's file.
// SittingCheck carries state between calls: handOff keeps the file as it stood before the lesson,
// then the record drill hands over, and recorded applies the second to the first. After a kill,
// killed takes the journal's record instead, so it must run before the next start uses up that
// journal. The expected level also lives on from sitting to sitting and moves only with a
// promotion.
std::string bytesOf(const std::filesystem::path& path)
{
    // A file that cannot be opened reads as an empty string, not as an error.
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// The date text MM-DD-YYYY of a header's MMDDYY.
std::string dateTextOf(std::string_view mmddyy)
{
    return std::string(mmddyy.substr(0, 2)) + "-" + std::string(mmddyy.substr(2, 2)) + "-20" + std::string(mmddyy.substr(4, 2));
}

// Byte offsets counted from 0 in record 1: the six date characters fill 35 to 40, and the four
// clock bytes follow at 41.
constexpr std::size_t lastDateAt = 35, endClockAt = 41, totalSessionAt = 47;

} // namespace

void SittingCheck::handOff(const Tutor& t, const std::string& from, const SessionRecord& handed)
{
    if (from == "desk" && handed.state == stages::lesson) {
        before_ = bytesOf(t.home / learnerFileIn(t.home));
        lesson_.reset();
    } else if (from == "drill" && handed.state == stages::lessonLeft) {
        lesson_ = handed;
    }
}

void SittingCheck::killed(const Tutor& t)
{
    const std::string file = learnerFileIn(t.home);
    const std::filesystem::path journal = t.home / journalNameOf(file);
    std::optional<SittingJournal> j = std::filesystem::exists(journal) ? decodeJournal(bytesOf(journal)) : std::nullopt;
    EXPECT_EQ(j.has_value(), std::filesystem::exists(journal)) << "a journal that does not decode";
    // Drill handed nothing over, so the journal's record stands in for the lesson; before_ still
    // holds the file from before it.
    lesson_ = j ? std::optional<SessionRecord>(j->record) : std::nullopt;
    nothingToRecord_ = !j;
}

void SittingCheck::recorded(const Tutor& t, Figures& figures)
{
    // Counted before any check, so a sitting that fails one shows up as recorded falling short of
    // sittings.
    ++figures.sittings;
    if (nothingToRecord_) {
        // Killed before a line was scored: the file is as it was.
        nothingToRecord_ = false;
        bool same = bytesOf(t.home / learnerFileIn(t.home)) == before_;
        EXPECT_TRUE(same) << "sitting " << figures.sittings << ": killed before its first line, yet the file changed";
        figures.recorded += same ? 1 : 0;
        return;
    }
    if (!lesson_) {
        ADD_FAILURE() << "sitting " << figures.sittings << ": no lesson was handed to desk";
        return;
    }
    const SessionRecord& lesson = *lesson_;
    const std::string file = learnerFileIn(t.home);
    const std::string after = bytesOf(t.home / file);
    const int count = int16At(before_, sessionCountOffset) + 1;
    // The file stays at 3072 bytes up to 32 sittings (2560 + 16 * 32) and then grows by a slot
    // each time: 33 sittings give 3088. A wrong size or count skips the comparisons below, whose
    // offsets depend on both.
    bool exact = after.size() == static_cast<std::size_t>(std::max(3072, 2560 + 16 * count));
    exact = exact && int16At(after, sessionCountOffset) == count;
    if (exact) {
        // Record 1: what the sitting rewrites, from the lesson; the time the
        // sitting took comes from desk's clock.
        std::string header = before_.substr(0, recordLength);
        ClockBytes endClock {};
        std::copy_n(after.begin() + endClockAt, 4, endClock.begin());
        const std::string today = dateTextOf(std::string_view(after).substr(lastDateAt, 6));
        // The update works on the old header, so a byte the sitting has no business changing must
        // still match. Date and end clock are read back from the new file, as the lesson's record
        // cannot predict them.
        updateHeaderRecord(header, lesson, today, endClock, 0.0f);
        // Replaces the total computed from 0.0f with the file's own; the total is only required
        // not to shrink, further down.
        std::copy_n(after.begin() + totalSessionAt, 4, header.begin() + totalSessionAt);
        exact = header == after.substr(0, recordLength);
        EXPECT_EQ(header, after.substr(0, recordLength)) << "sitting " << figures.sittings << ": record 1";
        // Records 2..20: the lesson's letter orders and statistics.
        StatisticsRecords statistics = encodeStatistics(lesson);
        for (int n = 2; n <= statisticsRecords; ++n) {
            // The array is indexed by record number, while the file starts at record 1: record 2
            // lies at byte 128.
            bool same = statistics[static_cast<std::size_t>(n)] == after.substr(static_cast<std::size_t>((n - 1) * recordLength), recordLength);
            EXPECT_TRUE(same) << "sitting " << figures.sittings << ": record " << n;
            exact = exact && same;
        }
        // The sitting's slot.
        const std::size_t at = static_cast<std::size_t>(2560 + 16 * (count - 1));
        // The slot's second 16-bit value is taken from the file itself, so the comparison covers
        // the other bytes.
        std::string slot = sittingSlot(dateCodeOf(today), int16At(after, at + 2), lesson);
        EXPECT_EQ(slot, after.substr(at, slotLength)) << "sitting " << figures.sittings << ": its slot";
        exact = exact && slot == after.substr(at, slotLength);
        EXPECT_GE(mbfAt(after, totalSessionAt), mbfAt(before_, totalSessionAt));
    } else {
        ADD_FAILURE() << "sitting " << figures.sittings << ": " << int16At(after, sessionCountOffset) << " sittings in a file of "
                      << after.size() << " bytes, " << count << " expected";
    }
    if (lesson.promotedLevel > 0) {
        ++figures.promotions;
        // Raised before the roster is compared, so the roster must already show the new level
        // after the sitting that earned it.
        level_ = lesson.promotedLevel;
    }
    EXPECT_EQ(rosterLevel(t), level_) << "sitting " << figures.sittings;
    exact = exact && rosterLevel(t) == level_;
    // Nothing of the lesson is left beside the files.
    for (const auto& entry : std::filesystem::directory_iterator(t.home)) {
        std::string name = entry.path().filename().string();
        bool ours = name == file || name == "qdcoadir.qdd" || name.starts_with("quilldeck.");
        EXPECT_TRUE(ours) << "sitting " << figures.sittings << " left " << name;
        exact = exact && ours;
    }
    figures.recorded += exact ? 1 : 0;
    // Without this, a later call with no new lesson would check the old one again instead of
    // failing.
    lesson_.reset();
}

int rosterLevel(const Tutor& t)
{
    std::string roster = bytesOf(t.home / "qdcoadir.qdd");
    std::size_t first = roster.find("\r\n");
    if (first == std::string::npos)
        return 0;
    std::size_t end = roster.find("\r\n", first + 2);
    // The first line is skipped and the second parsed. If no line end follows, the length is huge
    // and substr stops at the end of the text.
    auto entry = parseRosterEntry(std::string_view(roster).substr(first + 2, end - first - 2));
    return entry ? entry->rosterLevel : 0;
}

} // namespace soak

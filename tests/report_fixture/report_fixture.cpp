// Writing the report's fixture learner directories.
#include "tests/support/captured_printer.h"
#include "tests/report_fixture/report_fixture.h"

#include "common/record/session_record.h"
#include "common/text/numeric.h"
#include "common/learner_files/letter_orders.h"
#include "common/os/files.h"
#include "common/os/printer.h"
#include "common/learner_files/personal_record_format.h"
#include "common/learner_files/roster_format.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace reportfixture {

namespace {

// Turns a failed file operation into an exception, so writeLearnerDirectory stops at the first
// failure and make_report_fixture's main can print the message and return 1. Files written before
// the failure stay on the disk.
void check(const FileStatus& status, const char* what)
{
    if (!status)
        throw std::runtime_error(std::string("fixture: cannot ") + what + " (error " + std::to_string(status.error().number) + ")");
}

std::string fileNameOf(const FixtureLearner& l, int fileNumber) { return desk::composeFileName(l.addedDate, fileNumber, l.name, l.addedTime); }

// Per-character figures: strokes and wait units in pace mode 1 (and 2),
// wrong keys.
void charFigures(SessionRecord& r, char ch, float count0, float time0, float errors, float count1 = 0, float time1 = 0)
{
    // The cast keeps the table index from going negative where plain char is signed.
    auto c = static_cast<unsigned char>(ch);
    r.charCount[0][c] = count0;
    r.charTime[0][c] = time0;
    // Leaving out count1 and time1 sets these two entries to 0, so a second call for the same
    // character also clears what the first one put there.
    r.charCount[1][c] = count1;
    r.charTime[1][c] = time1;
    r.charErrors[c] = errors;
}

// Cuts `order` in two at `learned`: with 6, the first six letters go to letterOrder[2] and the
// rest to letterOrder[1]. With 0, all letters are still to be learned. `learned` must not exceed
// the length of `order`, or substr throws std::out_of_range.
void lettersLearned(SessionRecord& r, std::string_view order, std::size_t learned)
{
    r.letterOrder[0] = frequencyOrder;
    r.letterOrder[1] = order.substr(learned);
    r.letterOrder[2] = order.substr(0, learned);
}

FixtureSitting sitting(const char* date, float minutes, float typing, int bestSpeed, int averageSpeed, int bestAccuracy, int averageAccuracy)
{
    // The values fill the first seven members of FixtureSitting by position, so this line depends
    // on the order of the members in the header.
    FixtureSitting s { date, minutes, typing, bestSpeed, averageSpeed, bestAccuracy, averageAccuracy };
    // Starts with the learner's records equal to the sitting's own figures. A sitting that leaves
    // a different record overrides the field afterwards, as classFixture does for Bob.
    s.recordBestSpeed = bestSpeed;
    s.recordAverageSpeed = averageSpeed;
    s.recordBestAccuracy = bestAccuracy;
    s.recordAverageAccuracy = averageAccuracy;
    return s;
}

} // namespace

// Replays the sittings in order through one SessionRecord and joins the parts in file order:
// header record, statistics records, one slot for each sitting, then zero padding. The values
// carried in the record, and the header updated at each step, make the order of the sittings
// matter.
std::string personalFileBytes(const FixtureLearner& l, int fileNumber)
{
    auto r = std::make_unique<SessionRecord>();
    r->keyboardLetter = l.keyboard;
    // A new learner's letter orders, until `statistics` sets others.
    lettersLearned(*r, teachingOrderOf(l.keyboard), 0);
    // Four raw bytes with the values 9, 15, 0 and 0, not digits. The initializer list gives the
    // length, so the zero bytes are kept.
    std::string clock = { 9, 15, 0, 0 };
    std::string record1 = desk::newHeaderRecord(l.name, static_cast<std::int16_t>(fileNumber), l.addedDate, clock, l.keyboard);
    std::string slots;
    for (const FixtureSitting& s : l.sittings) {
        r->bestSpeed = static_cast<std::int16_t>(s.recordBestSpeed);
        r->averageSpeed = static_cast<std::int16_t>(s.recordAverageSpeed);
        r->bestAccuracy = static_cast<std::int16_t>(s.recordBestAccuracy);
        r->averageAccuracy = static_cast<std::int16_t>(s.recordAverageAccuracy);
        r->lessonBestSpeedWords = static_cast<std::int16_t>(s.bestSpeed);
        r->lessonAverageSpeedWords = static_cast<std::int16_t>(s.averageSpeed);
        r->lessonBestAccuracyLetters = static_cast<std::int16_t>(s.bestAccuracy);
        r->lessonAverageAccuracyLetters = static_cast<std::int16_t>(s.averageAccuracy);
        r->lessonBestSpeedLetters = static_cast<std::int16_t>(s.letterBestSpeed);
        r->lessonAverageSpeedLetters = static_cast<std::int16_t>(s.letterAverageSpeed);
        r->sittingTypingMinutes = s.typingMinutes;
        // The slot takes whole minutes, while updateHeaderRecord below gets the exact length, such
        // as Ann's 12.25.
        slots += desk::sittingSlot(desk::dateCodeOf(s.date), roundToInt16(s.minutes), *r);
        // Comparing addresses finds the last sitting, which works because `s` is a reference into
        // the vector. The callback runs after this sitting's slot is encoded but before the header
        // update and encodeStatistics, so those two see its figures. An empty callback is skipped,
        // since calling it would throw.
        if (&s == &l.sittings.back() && l.statistics)
            l.statistics(*r);
        desk::updateHeaderRecord(record1, *r, s.date, ClockBytes { 10, 0, 0, 0 }, s.minutes);
    }
    desk::StatisticsRecords records = desk::encodeStatistics(*r);
    std::string bytes = record1;
    // `n` is the record's number in the file. Record 1 is the header built above, so the copy
    // starts at 2. A learner without sittings, like Carla, gets zero bytes here instead of the
    // encoded statistics.
    for (int n = 2; n <= desk::statisticsRecords; ++n)
        bytes += l.sittings.empty() ? std::string(desk::recordLength, '\0') : records[static_cast<std::size_t>(n)];
    bytes += slots;
    // Taking the larger size means the resize can pad a short file but cannot cut off slots when
    // there are many sittings.
    bytes.resize(std::max<std::size_t>(bytes.size(), desk::newFileRecords * desk::recordLength), '\0');
    return bytes;
}

// Keeps the roster open as file 1 for the whole loop and uses file 2 for one personal file after
// another. The same name string goes into the roster entry and into the open call, so each entry
// matches its file.
std::vector<std::string> writeLearnerDirectory(const std::string& dir, const std::vector<FixtureLearner>& learners)
{
    CapturedPrinter printer;
    DriveConfig drives;
    drives.learnerDir = dir;
    Files files(drives, printer);
    std::vector<std::string> names;
    check(files.open(1, desk::rosterFileName, OpenMode::Output), "make the roster");
    int count = static_cast<int>(learners.size());
    // The header holds the count and the count plus one, and learner k's entry holds k + 1. Three
    // learners give 3 and 4 in the header and 2, 3 and 4 in the entries.
    check(files.writeFields(1, desk::headerFields({ static_cast<std::int16_t>(count), static_cast<std::int16_t>(count + 1), "12-01-2024", "08:00:00" })),
        "write the roster");
    for (int k = 1; k <= count; ++k) {
        const FixtureLearner& l = learners[static_cast<std::size_t>(k - 1)];
        std::string name = fileNameOf(l, k);
        names.push_back(name);
        check(files.writeFields(1,
                  desk::entryFields({ l.name, name, static_cast<std::int16_t>(k + 1), l.addedDate, l.addedTime, l.keyboard,
                      static_cast<std::int16_t>(l.level) })),
            "write the roster");
        check(files.open(2, name, OpenMode::Output), "make a personal file");
        check(files.writeRaw(2, personalFileBytes(l, k)), "write a personal file");
        // Frees file number 2 for the next learner's file.
        files.close(2);
    }
    files.close(1);
    return names;
}

std::vector<FixtureLearner> classFixture()
{
    FixtureLearner ann { "Ann", "Q", 1, "12-02-2024", "09:15:00", {}, {} };
    ann.sittings = {
        sitting("12-30-2024", 12.25f, 5.5f, 14, 11, 93, 88),
        sitting("12-31-2024", 8.5f, 4.25f, 18, 15, 95, 90),
        sitting("01-02-2025", 15.0f, 6.0f, 21, 17, 96, 91),
        sitting("01-10-2025", 10.4f, 5.0f, 24, 19, 97, 92),
    };
    ann.statistics = [](SessionRecord& r) {
        lettersLearned(r, qwertyOrder, 6);
        charFigures(r, 'j', 40, 300, 1);
        charFigures(r, 'J', 2, 30, 0);
        charFigures(r, 'f', 36, 250, 0, 4, 30.5f);
        charFigures(r, 'a', 30, 420, 6);
        charFigures(r, 'k', 25, 500, 2);
        charFigures(r, 'd', 20, 350, 3);
        charFigures(r, 'l', 12, 270.5f, 0);
        charFigures(r, 's', 8, 96, 0);
        // A key with a wrong stroke but no counted strokes or time, so a figure per stroke has
        // nothing to divide by.
        charFigures(r, ';', 0, 0, 1);
        charFigures(r, ' ', 80, 640, 0);
        // Set by hand and not worked out from the figures above: f has 250 / 36, about 6.9 per
        // stroke, and j has 7.5, yet j comes first.
        r.fastestLetters = "jfa";
        r.slowestLetters = "lkd";
        r.cyclesCompleted = 0;
    };

    FixtureLearner bob { "Bob Smith", "D", 2, "06-01-2026", "17:30:05", {}, {} };
    bob.sittings = {
        sitting("06-15-2026", 20.0f, 11.0f, 31, 27, 98, 95),
        sitting("12-20-2026", 25.5f, 13.75f, 35, 30, 99, 96),
    };
    // The sitting's average is 30 but the record after it is 29, so the two values can be told
    // apart in the output.
    bob.sittings[1].recordAverageSpeed = 29;
    bob.statistics = [](SessionRecord& r) {
        lettersLearned(r, dvorakOrder, 10);
        const char letters[] = "husatenodi";
        // Each letter gets its own figures: 'a' at i = 3 has 65 strokes, 512.5 wait units and 3
        // errors. The bound of 10 leaves out the terminating null of `letters`.
        for (int i = 0; i < 10; ++i)
            charFigures(r, letters[i], 50.0f + 5 * i, 400.0f + 37.5f * i, static_cast<float>(i % 4));
        charFigures(r, ' ', 120, 900, 1);
        r.fastestLetters = "husat";
        r.slowestLetters = "idone";
        r.cyclesCompleted = 1;
    };

    // The comma in the name is also the roster's field separator, so the entry reads back
    // correctly only if the name is quoted.
    FixtureLearner carla { "Carla, Jr.", "Q", 3, "12-20-2026", "08:00:59", {}, {} };
    return { ann, bob, carla };
}

// Builds the same data for the same arguments. A count of 0 or less gives an empty list, of
// learners or of sittings.
std::vector<FixtureLearner> largeFixture(int learners, int sittings)
{
    static constexpr int daysIn[] = { 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    std::vector<FixtureLearner> out;
    for (int k = 1; k <= learners; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "Learner %d", k);
        FixtureLearner l { name, k % 2 ? "Q" : "D", 1 + k % 3, "01-01-2020", "08:00:00", {}, {} };
        int year = 2020, month = 1, day = 1;
        for (int n = 1; n <= sittings; ++n) {
            char date[48];
            std::snprintf(date, sizeof date, "%02d-%02d-%04d", month, day, year);
            // Speed runs from 10 to 49 and accuracy from 80 to 99, so the best accuracy passed
            // below peaks at 100. The record fields copy these values and drop with them when n
            // wraps.
            int speed = 10 + n % 40, accuracy = 80 + n % 20;
            l.sittings.push_back(sitting(date, 10.0f + static_cast<float>(n % 7), 5.0f, speed + 3, speed, accuracy + 1, accuracy));
            // One sitting a day; February always has 29 days here, which
            // the leap year 2020 has and a later one does not need.
            if (++day > daysIn[month - 1] || (month == 2 && day == 29 && year % 4 != 0)) {
                // After 02-28-2021 the day becomes 29 and 2021 % 4 is 1, so the next date is
                // 03-01-2021. In 2020 the 29th is kept.
                day = 1;
                if (++month > 12) {
                    month = 1;
                    ++year;
                }
            }
        }
        std::string_view order = teachingOrderOf(l.keyboard);
        // The callback runs later, in personalFileBytes, so it captures by value. `order` is a
        // view, so the text behind it must still exist then.
        l.statistics = [order, k](SessionRecord& r) {
            lettersLearned(r, order, static_cast<std::size_t>(10 + k));
            for (std::size_t i = 0; i < order.size(); ++i)
                charFigures(r, order[i], 100.0f + static_cast<float>(i), 1500.0f + 40.0f * static_cast<float>(i), static_cast<float>(i % 5));
        };
        out.push_back(std::move(l));
    }
    return out;
}

} // namespace reportfixture

// Scoring a typed line: speed, accuracy, the implausible-line rule, the
// statistics it adds to, the result line, and the ranking of characters.
#include "drill/drill.h"
#include "drill/lesson_model.h"

#include "common/record/record_bounds.h"
#include "common/record/starting_values.h"
#include "tests/unit/headless_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using drill::Drill;

// Holds a drill on a headless screen, ready to score a line without any keys being typed. Pace
// mode 1 matters to the checks: its character statistics are in row 0 of charCount and charTime.
struct ScoringFixture {
    ScoringFixture()
    {
        SessionRecord& r = h.record;
        r.keyboardLeftColumn = 12;
        setBoxCharacters(r);
        r.paceMode = 1;
        r.drillPhase = 1;
    }

    // A line of `chars` characters, all one letter number after the first
    // position, typed in `seconds` with `errors` wrong keys.
    void typed(int phase, int chars, int errors, double seconds)
    {
        // Fills in what typing would have left behind, and nothing that scoring adds up, so a
        // second call followed by scoreLine() builds on the first line's totals.
        SessionRecord& r = h.record;
        r.drillPhase = static_cast<std::int16_t>(phase);
        r.lineChars = static_cast<std::int16_t>(chars);
        r.lineErrors = static_cast<std::int16_t>(errors);
        r.distinctCount = 1;
        d->lineTables().letterCode[1] = 'j';
        // One less than the characters, since the first position is not counted. The errors all go
        // to this one letter.
        d->lineTables().letterCount[1] = static_cast<std::int16_t>(chars - 1);
        d->lineTables().letterErrors[1] = static_cast<std::int16_t>(errors);
        d->lineTables().letterTime[1] = 10.0f * static_cast<float>(chars);
        // Adding 0.5 rounds to the nearest hundredth; 2.53 * 100 may come out just under 253 and
        // would otherwise be cut to 252.
        int hundredths = static_cast<int>(seconds * 100 + 0.5);
        r.clockStart = { 10, 0, 0, 0 };
        // The hour stays at 10, so a line has to take less than an hour. 30.0 s is 3000
        // hundredths: minute 0, second 30, hundredth 0.
        r.clockEnd = { 10, static_cast<std::uint8_t>(hundredths / 6000), static_cast<std::uint8_t>(hundredths / 100 % 60),
            static_cast<std::uint8_t>(hundredths % 100) };
    }

    std::string row(int n) { return rowText(h.c.con().buffer(), n); }

    // The drill is built on this record and platform, so h must be declared before d: members are
    // built in this order and destroyed in reverse.
    HeadlessContext h;
    std::unique_ptr<Drill> d = std::make_unique<Drill>(h.record, h.platform);
};

TEST(DrillScoring, SpeedAndAccuracyOfALine)
{
    ScoringFixture f;
    f.typed(1, 54, 3, 30.0);
    const drill::LineResult result = f.d->scoreLine();
    const SessionRecord& r = f.h.record;
    EXPECT_EQ(r.lineSpeed, 22); // 54 / 5 / 0.5 = 21.6
    EXPECT_EQ(r.lessonBestAccuracyLetters, 94); // 5100 / 54 = 94.4
    EXPECT_EQ(r.lessonBestSpeedLetters, 22);
    EXPECT_EQ(r.bestAccuracy, 94);
    // The row is the phase less one. Columns 0 and 1 hold the best speed and accuracy, 2 the
    // errors, 3 the characters, 5 the waits and 7 the minutes.
    EXPECT_FLOAT_EQ(r.phaseStats[0][0], 22.0f);
    EXPECT_FLOAT_EQ(r.phaseStats[0][1], 94.0f);
    EXPECT_FLOAT_EQ(r.phaseStats[0][2], 3.0f);
    EXPECT_FLOAT_EQ(r.phaseStats[0][3], 54.0f);
    EXPECT_FLOAT_EQ(r.phaseStats[0][5], 540.0f);
    EXPECT_NEAR(r.phaseStats[0][7], 0.5f, 1e-6);
    EXPECT_NEAR(r.sittingTypingMinutes, 0.5f, 1e-6);
    EXPECT_FLOAT_EQ(r.charErrors['j'], 3.0f);
    // 53, not 54: the character's own count leaves out the first position, while the phase total
    // above includes it.
    EXPECT_FLOAT_EQ(r.charCount[0]['j'], 53.0f);
    EXPECT_TRUE(result.newHighAccuracy);
    // A letter line earns its new high by accuracy and a word line by speed, so 22 against a best
    // of 0 is no new high here.
    EXPECT_FALSE(result.newHighSpeed);
    EXPECT_EQ(result.accuracy, 94);
    EXPECT_EQ(f.row(19).substr(26, 34), " 22 Words Per Minute with 3 Errors");
    EXPECT_NE(f.row(18).find(" Congratulations! New High! "), std::string::npos);
}

// The model alone, over a record and tables of its own: what a line comes
// to, as the score board is given it.
TEST(LessonModelScoring, ALineComesToTheResultTheBoardShows)
{
    struct Case {
        const char* name;
        int phase, chars, errors;
        int hundredths;
        int speed, accuracy;
        bool implausible, highSpeed, highAccuracy;
    };
    // The word line makes 175 / 5 = 35 words in one minute, with 174 of 175 right, 99.4. The paste
    // makes 10.8 words in 2.53 s, or 256 words per minute; being rejected, it reports accuracy 0
    // although it has no errors.
    const Case cases[] = {
        { "a letter line", 1, 54, 3, 3000, 22, 94, false, false, true },
        { "a word line", 3, 175, 1, 6000, 35, 99, false, true, false },
        { "more wrong keys than keys", 1, 14, 20, 1000, 17, 0, false, false, false },
        { "a paste", 3, 54, 0, 253, 256, 0, true, false, false },
    };
    for (const Case& k : cases) {
        SessionRecord r {};
        drill::LineTables t;
        Random random;
        drill::LessonModel model(r, t, random);
        // The record is filled after the model was built on it, so the model has to read it at the
        // time of scoring.
        r.paceMode = 1;
        r.drillPhase = static_cast<std::int16_t>(k.phase);
        r.lineChars = static_cast<std::int16_t>(k.chars);
        r.lineErrors = static_cast<std::int16_t>(k.errors);
        r.clockStart = { 10, 0, 0, 0 };
        r.clockEnd = { 10, static_cast<std::uint8_t>(k.hundredths / 6000), static_cast<std::uint8_t>(k.hundredths / 100 % 60),
            static_cast<std::uint8_t>(k.hundredths % 100) };
        const drill::LineResult result = model.scoreLine();
        EXPECT_NEAR(result.minutes, k.hundredths / 6000.0f, 1e-6) << k.name;
        EXPECT_EQ(result.speed, k.speed) << k.name;
        EXPECT_EQ(result.errors, k.errors) << k.name;
        EXPECT_EQ(result.accuracy, k.accuracy) << k.name;
        EXPECT_EQ(result.implausible, k.implausible) << k.name;
        EXPECT_EQ(result.newHighSpeed, k.highSpeed) << k.name;
        EXPECT_EQ(result.newHighAccuracy, k.highAccuracy) << k.name;
        EXPECT_EQ(result.congratulate(), k.highSpeed || k.highAccuracy) << k.name;
    }
}

TEST(DrillScoring, ExactlyOneErrorSaysError)
{
    ScoringFixture f;
    f.typed(3, 35 * 5, 1, 60.0);
    const drill::LineResult result = f.d->scoreLine();
    EXPECT_EQ(f.row(19).substr(26, 33), " 35 Words Per Minute with 1 Error");
    // Column 59 is 26 + 33, the place where the s of "Errors" would stand.
    EXPECT_EQ(f.row(19)[59], ' ');
    EXPECT_EQ(f.h.record.lessonBestSpeedWords, 35);
    EXPECT_EQ(f.h.record.bestSpeed, 35);
    EXPECT_TRUE(result.newHighSpeed);
}

TEST(DrillScoring, ImplausibleLinesAreRejected)
{
    // The cases sit on both sides of three limits: more than three wrong keys per character in
    // letter lines (42 passes on 14, 43 does not), nine errors together with more than 50 above an
    // existing best, and more than 255 words per minute.
    struct Case {
        const char* name;
        int phase;
        float phaseBest;
        int chars, errors;
        double seconds;
        bool rejected;
    };
    // 54 characters in 9.0 s is 72 words per minute.
    const Case cases[] = {
        { "50 wrong keys on 14 letters", 1, 0.0f, 14, 50, 10.0, true },
        { "9 errors, 51 above the best, phase 1", 1, 21.0f, 54, 9, 9.0, true },
        { "9 errors, 51 above the best, phase 2", 2, 21.0f, 54, 9, 9.0, true },
        { "9 errors, 51 above the best, phase 3", 3, 21.0f, 54, 9, 9.0, true },
        { "the same with no best yet", 3, 0.0f, 54, 9, 9.0, false },
        { "only 8 errors", 1, 21.0f, 54, 8, 9.0, false },
        { "exactly 50 above the best", 1, 22.0f, 54, 9, 9.0, false },
        { "many wrong keys count only in letter lines", 3, 0.0f, 14, 50, 10.0, false },
        { "43 wrong keys on 14 letters", 2, 0.0f, 14, 43, 10.0, true },
        { "42 wrong keys on 14 letters", 2, 0.0f, 14, 42, 10.0, false },
        // Above the 255 words per minute a record file holds: a paste.
        { "256 words per minute without an error, phase 3", 3, 0.0f, 54, 0, 2.53, true },
        { "256 words per minute without an error, phase 1", 1, 40.0f, 54, 0, 2.53, true },
        { "255 words per minute", 3, 0.0f, 54, 0, 2.54, false },
    };
    for (const Case& k : cases) {
        ScoringFixture f;
        // The best must be in place before scoring, which compares the line with it; 0 means no
        // best yet and switches that comparison off.
        f.h.record.phaseStats[k.phase - 1][0] = k.phaseBest;
        f.typed(k.phase, k.chars, k.errors, k.seconds);
        const drill::LineResult result = f.d->scoreLine();
        const SessionRecord& r = f.h.record;
        EXPECT_EQ(result.implausible, k.rejected) << k.name;
        // find() gives the column, or npos if the text is absent, so this one comparison checks
        // both that the message is shown and where.
        EXPECT_EQ(f.row(18).find(" You're Kidding! ") == 31, k.rejected) << k.name;
        // The time spent counts towards the sitting even when the line is rejected.
        EXPECT_GT(r.sittingTypingMinutes, 0.0f) << k.name;
        if (k.rejected) {
            // A rejected line leaves the phase totals, the character counts and the best speed as
            // they were.
            EXPECT_FLOAT_EQ(r.phaseStats[k.phase - 1][3], 0.0f) << k.name;
            EXPECT_FLOAT_EQ(r.charCount[0]['j'], 0.0f) << k.name;
            EXPECT_FLOAT_EQ(r.phaseStats[k.phase - 1][0], k.phaseBest) << k.name;
        } else {
            EXPECT_FLOAT_EQ(r.phaseStats[k.phase - 1][3], static_cast<float>(k.chars)) << k.name;
        }
    }
}

TEST(DrillScoring, AccuracyIsNeverBelowZeroButTheLessonAverageIs)
{
    ScoringFixture f;
    f.typed(1, 14, 20, 10.0);
    const drill::LineResult result = f.d->scoreLine();
    const SessionRecord& r = f.h.record;
    // 20 wrong keys on 14 characters stay under the limit of 42, so the line counts in spite of
    // its accuracy.
    EXPECT_TRUE(result.counted());
    EXPECT_EQ(result.accuracy, 0);
    EXPECT_EQ(r.lessonBestAccuracyLetters, 0);
    EXPECT_FLOAT_EQ(r.phaseStats[0][1], 0.0f);
    EXPECT_EQ(r.lessonAverageAccuracyLetters, -43); // (14 - 20) * 100 / 14
}

TEST(DrillScoring, LessonAveragesWeighEveryLineNotTheLast)
{
    struct Line {
        int chars, errors;
        double seconds;
    };
    // Averaging the two lines' own figures would give about 85 % and 35 wpm for the letters
    // instead of 88 and 26, so the lesson has to keep sums of characters, errors and time.
    struct Case {
        int phase;
        Line first, second;
        int accuracy, speed; // the lesson's averages after both lines
    };
    // Letters: 78 characters, 9 errors in 36 s: 88 %, 26 wpm (the second
    // line alone: 75 %, 48 wpm). Words: 225 characters, 6 errors in 75 s:
    // 97 %, 36 wpm (the second line alone: 90 %, 40 wpm).
    const Case cases[] = {
        { 1, { 54, 3, 30.0 }, { 24, 6, 6.0 }, 88, 26 },
        { 3, { 175, 1, 60.0 }, { 50, 5, 15.0 }, 97, 36 },
    };
    for (const Case& k : cases) {
        ScoringFixture f;
        for (const Line& line : { k.first, k.second }) {
            f.typed(k.phase, line.chars, line.errors, line.seconds);
            f.d->scoreLine();
        }
        const SessionRecord& r = f.h.record;
        // Letter and word lines keep separate lesson averages; the phase decides which pair is
        // read.
        bool words = k.phase == 3;
        EXPECT_EQ(words ? r.lessonAverageAccuracyWords : r.lessonAverageAccuracyLetters, k.accuracy) << "phase " << k.phase;
        EXPECT_EQ(words ? r.lessonAverageSpeedWords : r.lessonAverageSpeedLetters, k.speed) << "phase " << k.phase;
    }
}

TEST(DrillScoring, ALetterOnlyAtTheFirstPositionAddsNothing)
{
    ScoringFixture f;
    f.typed(1, 14, 2, 10.0);
    // Letter 2 stood only at the untimed first position.
    f.d->lineTables().letterCode[2] = 'k';
    // Letter 2 has errors and time but a count of 0, and the count decides: with no counted
    // position, its errors and waits are dropped as well.
    f.d->lineTables().letterErrors[2] = 2;
    f.d->lineTables().letterTime[2] = 50.0f;
    // typed() set this to 1; with 2 the k belongs to the line's letters and has to be passed over
    // because of its count.
    f.h.record.distinctCount = 2;
    f.d->scoreLine();
    const SessionRecord& r = f.h.record;
    EXPECT_FLOAT_EQ(r.charErrors['k'], 0.0f);
    EXPECT_FLOAT_EQ(r.charTime[0]['k'], 0.0f);
    EXPECT_FLOAT_EQ(r.charCount[0]['k'], 0.0f);
    EXPECT_FLOAT_EQ(r.phaseStats[0][5], 140.0f); // j's waits only
    EXPECT_FLOAT_EQ(r.charErrors['j'], 2.0f);
}

// Such a line is far too fast to be typed: its speed is shown and kept in
// lineSpeed, but it is rejected.
TEST(DrillScoring, ATimedIntervalOfZeroOrLessCountsAsOneHundredth)
{
    struct Case {
        const char* name;
        ClockBytes start, end;
        int chars;
        int speed;
    };
    // Two characters are 0.4 words, and one hundredth is 1/6000 of a minute, so the speed is 2400.
    // 54 characters would give 10.8 * 6000 = 64800, which is held at 32767, the most a signed
    // 16-bit field can take.
    const Case cases[] = {
        { "all keys within one hundredth", { 10, 0, 0, 0 }, { 10, 0, 0, 0 }, 2, 2400 },
        { "clock set back", { 10, 0, 5, 0 }, { 10, 0, 0, 0 }, 2, 2400 },
        { "a burst too fast for 16 bits", { 10, 0, 0, 0 }, { 10, 0, 0, 1 }, 54, 32767 },
    };
    for (const Case& k : cases) {
        ScoringFixture f;
        f.typed(3, k.chars, 0, 0);
        // Replaces the times typed() has just set, so this must come after that call.
        f.h.record.clockStart = k.start;
        f.h.record.clockEnd = k.end;
        const drill::LineResult result = f.d->scoreLine();
        const SessionRecord& r = f.h.record;
        EXPECT_EQ(r.lineSpeed, k.speed) << k.name;
        std::string shown = std::to_string(k.speed) + " Words Per Minute";
        // Column 27, not 26, because the speed is shown with a blank before it.
        EXPECT_EQ(f.row(19).substr(27, shown.size()), shown) << k.name;
        EXPECT_NEAR(r.sittingTypingMinutes, 1.0f / 6000.0f, 1e-7) << k.name;
        EXPECT_TRUE(result.implausible) << k.name;
        EXPECT_EQ(result.speed, k.speed) << k.name;
        // Being rejected, the line may not reach the lesson average or the best, however high its
        // speed.
        EXPECT_EQ(r.lessonAverageSpeedWords, 0) << k.name;
        EXPECT_EQ(r.bestSpeed, 0) << k.name;
    }
}

TEST(DrillScoring, RecordAveragesOverAllLessons)
{
    ScoringFixture f;
    SessionRecord& r = f.h.record;
    auto& s = r.phaseStats;
    // Columns 3 and 4 both hold characters and are added together over the two letter phases. With
    // 5 errors in 100 the accuracy is 95.
    s[0][3] = 60; s[0][4] = 20; s[1][3] = 20; // 100 letter-line characters
    s[0][2] = 3; s[1][2] = 2;
    s[0][1] = 97; s[1][1] = 98.5f;
    // 300 characters are 60 words, which in 2 minutes makes 30 words per minute. The best, 41.5,
    // is rounded up to 42, as 98.5 was to 99.
    s[2][3] = 250; s[2][4] = 50; s[2][7] = 2.0f; s[2][0] = 41.5f;
    drill::Averages a = f.d->model().recordAverages();
    EXPECT_EQ(a.averageAccuracy, 95);
    EXPECT_EQ(a.bestAccuracy, 99);
    EXPECT_EQ(a.averageSpeed, 30);
    EXPECT_EQ(a.bestSpeed, 42);
    // The averages are stored in the record as well as returned.
    EXPECT_EQ(r.averageAccuracy, 95);
    EXPECT_EQ(r.averageSpeed, 30);

    // A record without characters or minutes must give 0 and not divide by zero.
    ScoringFixture empty;
    drill::Averages none = empty.d->model().recordAverages();
    EXPECT_EQ(none.averageAccuracy, 0);
    EXPECT_EQ(none.averageSpeed, 0);

    // More errors than characters: the average stops at 0.
    ScoringFixture wild;
    // 25 errors in 10 characters would be -150 %. Unlike the lesson average, which may go
    // negative, this one is held at 0.
    wild.h.record.phaseStats[0][3] = 10;
    wild.h.record.phaseStats[0][2] = 25;
    EXPECT_EQ(wild.d->model().recordAverages().averageAccuracy, 0);
    EXPECT_EQ(wild.h.record.averageAccuracy, 0);
}

TEST(DrillScoring, RankLettersSplitsFastestAndSlowest)
{
    ScoringFixture f;
    SessionRecord& r = f.h.record;
    // Wait per stroke: a 1, b 2, c 3, d 4, e 5; e's errors make it slower
    // still, and x was typed only in the other pace mode.
    const char* letters = "edcba";
    for (int i = 0; i < 5; ++i) {
        int ch = letters[i];
        r.charCount[0][ch] = 10;
        // Ten strokes each, so the time divided by the count is the wait: e gets 50 / 10 = 5 and a
        // gets 10 / 10 = 1.
        r.charTime[0][ch] = static_cast<float>(10 * (5 - i));
    }
    // The wait is divided by the share of right keys. Six wrong in ten leave 0.4, which moves a
    // from first place to second.
    r.charErrors['a'] = 6; // 1 / 0.4 = 2.5: between b and c
    r.charCount[1]['x'] = 1;
    r.charTime[1]['x'] = 1;
    f.d->model().rankLetters();
    // Of five characters the middle one goes to the fastest list, which runs from the quickest on;
    // the slowest list starts with the slowest. x is in neither, having no strokes in the current
    // pace mode.
    EXPECT_EQ(r.fastestLetters.str(), "bac");
    EXPECT_EQ(r.slowestLetters.str(), "ed");
}

TEST(DrillScoring, RankLettersWeighsErrorsAtLeastOneFifth)
{
    ScoringFixture f;
    SessionRecord& r = f.h.record;
    // Wait per stroke: b 4, c 6, d 8, e 12; a waits 1 a stroke but every
    // key was wrong: 1 / 0.2 = 5, between b and c.
    const std::pair<char, int> waits[] = { { 'a', 1 }, { 'b', 4 }, { 'c', 6 }, { 'd', 8 }, { 'e', 12 } };
    for (auto [ch, wait] : waits) {
        // The cast gives an index that cannot be negative, whether or not char is signed.
        r.charCount[0][static_cast<unsigned char>(ch)] = 10;
        r.charTime[0][static_cast<unsigned char>(ch)] = static_cast<float>(10 * wait);
    }
    // Ten wrong keys in ten strokes leave a share of 0. The lower limit of one fifth avoids a
    // division by zero and keeps a at 5 instead of last.
    r.charErrors['a'] = 10;
    f.d->model().rankLetters();
    EXPECT_EQ(r.fastestLetters.str(), "bac");
    EXPECT_EQ(r.slowestLetters.str(), "ed");
}

// Every typeable character typed: each list is half of the 94, 47 long,
// and the record still crosses a hand-off. With one character typed the
// slowest list is empty.
TEST(DrillScoring, RankedListsOfEveryLengthStayWithinTheRecordsBounds)
{
    for (int typed : { 1, 21, 93, 94 }) {
        ScoringFixture f;
        SessionRecord& r = f.h.record;
        for (int i = 0; i < typed; ++i) {
            // Each character gets its own wait, i + 1, so no two are equal and the split does not
            // depend on how ties are ordered.
            r.charCount[0][firstRankedChar + i] = 4;
            r.charTime[0][firstRankedChar + i] = static_cast<float>(4 * (i + 1));
        }
        f.d->model().rankLetters();
        // An odd character goes to the fastest list: 1 splits into 1 and 0, 21 into 11 and 10, and
        // 93 into 47 and 46.
        std::size_t half = static_cast<std::size_t>((typed + 1) / 2);
        EXPECT_EQ(r.fastestLetters.size(), half) << typed;
        EXPECT_EQ(r.slowestLetters.size(), static_cast<std::size_t>(typed) - half) << typed;
        EXPECT_LE(r.fastestLetters.size(), static_cast<std::size_t>(rankedListCapacity));
        // The other fields get starting values, so a field reported out of bounds points to the
        // two ranked lists copied in below.
        SessionRecord handed {};
        giveStartingValues(handed);
        handed.fastestLetters = r.fastestLetters;
        handed.slowestLetters = r.slowestLetters;
        EXPECT_FALSE(fieldOutOfBounds(handed).has_value()) << typed << " letters: " << fieldOutOfBounds(handed).value_or("");
    }
}

} // namespace

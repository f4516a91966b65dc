// The personal record file: the file name rule, a new file byte for byte,
// sittings in their slots, loading back, and files that cannot be taken.
#include "common/learner_files/letter_orders.h"
#include "common/text/mbf.h"
#include "common/screen/screen_buffer.h"
#include "common/routines/delay.h"
#include "tests/unit/desk_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using desktest::DeskFixture;

// Bytes from..to of a file, counted from 1.
std::string bytes(const std::string& file, std::size_t from, std::size_t to) { return file.substr(from - 1, to - from + 1); }

std::string u8s(std::initializer_list<int> values)
{
    // Built byte by byte so that zeros are kept, which a plain string literal would end at, and so
    // that 255 can be written as a number.
    std::string out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}

// A learner made the way Add New User makes one: number 5, Ann, Dvorak,
// Intermediate, on an empty roster.
void buildAnn(DeskFixture& f)
{
    // The roster is read again under the lock before the learner is added.
    f.write("qdcoadir.qdd", "0,5,\"12-20-2026\",\"09:00:00\"\r\n");
    f.record.userName = "Ann";
    f.record.keyboardLetter = "D";
    f.record.userLevel = 2;
    // The header's 5 is the next number to give out and the virtual clock starts on 2026-12-20, so
    // the file is named qd1205An.qdc. Tests below rely on that name.
    f.desk.buildPersonalFile();
}

} // namespace

TEST(DeskFileName, MonthLearnerNumberAndTwoNameCharacters)
{
    // A name is qd, the month, the last two digits of the learner number and two characters. 105
    // gives 05 just as 5 does, so names can collide, which the next test takes up. In the "X."
    // case the seconds 37 supply only their first digit, 3.
    struct Case {
        const char* date;
        int userId;
        const char* name;
        const char* time;
        const char* expected;
    } cases[] = {
        { "12-20-2026", 5, "Ann", "10:00:07", "qd1205An.qdc" },
        { "12-20-2026", 105, "Ann", "10:00:07", "qd1205An.qdc" },
        { "01-02-1986", 0, " . . ", "10:00:42", "qd010042.qdc" }, // blanks and dots: the seconds
        { "12-20-2026", 5, " Bob", "10:00:07", "qd1205Bo.qdc" },  // a leading blank is skipped
        { "12-20-2026", 5, "X.", "10:00:37", "qd1205X3.qdc" },    // one character, then the seconds
        { "07-04-1990", 23, "#1 $x", "10:00:07", "qd0723#1.qdc" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(desk::composeFileName(c.date, c.userId, c.name, c.time), c.expected) << c.name;
}

TEST(DeskFileName, ATakenNameMovesToTheNextLearnerNumberPart)
{
    DeskFixture f;
    // This file takes part 05 and the roster row below takes 06 though it has no file on disk, so
    // both places must be searched before 07 is chosen.
    f.write("qd1205An.qdc", "kept");
    // Number 5 is given out next; the name with 06 is taken by a roster
    // entry, in another case.
    f.write("qdcoadir.qdd", "1,5,\"12-20-2026\",\"09:00:00\"\r\n\"Bo\",\"QD1206AN.QDC\",4,\"12-20-2026\",\"10:00:00\",\"Q\",1\r\n");
    f.record.userName = "Ann";
    f.record.userLevel = 1;
    f.desk.buildPersonalFile();
    EXPECT_EQ(f.record.abortFlag, 0);
    EXPECT_EQ(f.record.userFile, "qd1207An.qdc");
    // The file that was in the way must come through untouched.
    EXPECT_EQ(f.bytesOf("qd1205An.qdc"), "kept");
}

TEST(DeskPersonalFile, NewFileHasEveryHeaderFieldAtItsBytes)
{
    DeskFixture f;
    buildAnn(f);
    ASSERT_EQ(f.record.abortFlag, 0);
    ASSERT_EQ(f.record.userFile, "qd1205An.qdc");
    std::string file = f.bytesOf("qd1205An.qdc");
    // 2560 bytes of header and statistics, then 32 sitting slots of 16 bytes: 2560 + 512 = 3072.
    ASSERT_EQ(file.size(), 3072u);
    std::string clock = f.record.madeClock.str();
    // Hour, minute and second are fixed by the virtual clock. The fourth byte is left open here,
    // but both copies in the file must match the record's.
    ASSERT_EQ(clock.substr(0, 3), u8s({ 10, 0, 0 }));
    EXPECT_EQ(bytes(file, 1, 23), "Ann" + std::string(20, ' '));
    // Integers are stored low byte first, so 5 is the bytes 5 and 0.
    EXPECT_EQ(bytes(file, 24, 25), u8s({ 5, 0 }));
    EXPECT_EQ(bytes(file, 26, 31), "122026");
    EXPECT_EQ(bytes(file, 32, 35), clock);
    EXPECT_EQ(bytes(file, 36, 41), "122026");
    EXPECT_EQ(bytes(file, 42, 45), clock);
    EXPECT_EQ(bytes(file, 46, 55), std::string(10, '\0')); // no sittings, two MBF zeros
    EXPECT_EQ(bytes(file, 56, 57), "DB");
    EXPECT_EQ(bytes(file, 58, 3072), std::string(3072 - 57, '\0'));

    // The roster entry's learner number is one more than the file's.
    EXPECT_EQ(f.bytesOf("qdcoadir.qdd"),
        "1,6,\"12-20-2026\",\"09:00:00\"\r\n"
        "\"Ann\",\"qd1205An.qdc\",6,\"12-20-2026\",\"10:00:00\",\"D\",2\r\n");
    // The temporary file must be gone once the roster is written.
    EXPECT_FALSE(f.exists("qdtempd.qdd"));
    EXPECT_EQ(f.desk.roster().loaded(), false);
}

TEST(DeskPersonalFile, SittingsFillTheSlotsAndThenGrowTheFile)
{
    DeskFixture f;
    buildAnn(f);
    std::string before = f.bytesOf("qd1205An.qdc");
    SessionRecord& r = f.record;
    // Several values lie outside what a slot's byte may hold: speeds 300 and 256 must come out as
    // 255, accuracies -12 as 0 and 130 as 100. The rest are in range and must pass unchanged.
    r.bestAccuracy = 97;
    r.bestSpeed = 300;
    r.averageAccuracy = 90;
    r.averageSpeed = 41;
    r.lessonBestAccuracyLetters = -12;
    r.lessonBestSpeedWords = 45;
    r.lessonAverageAccuracyLetters = 130;
    r.lessonAverageSpeedWords = 38;
    r.lessonBestAccuracyWords = 99;
    r.lessonBestSpeedLetters = 256;
    r.lessonAverageAccuracyWords = 95;
    r.lessonAverageSpeedLetters = 30;
    r.sittingTypingMinutes = 1.5f;
    // A sitting of 5 min 20 s since the file was made, the building
    // message having stood its second.
    f.backend.advance(5 * 60'000'000LL + 20'000'000 - readableMicros);
    f.desk.recordSitting();
    ASSERT_EQ(r.abortFlag, 0);

    std::string file = f.bytesOf("qd1205An.qdc");
    ASSERT_EQ(file.size(), 3072u);
    // 12-20-2026: 12 x 1000 + 20 x 10 + the year digit.
    std::int16_t code = static_cast<std::int16_t>(int16At(bytes(file, 2561, 2562), 0));
    // The year digit of 2026 is 1 here, not 6. The largest code, 12-31 with digit 9, is 12319 and
    // still fits a 16-bit integer.
    EXPECT_EQ(code, 12000 + 200 + 1);
    // The slot keeps whole minutes: 5 min 20 s becomes 5.
    EXPECT_EQ(bytes(file, 2563, 2564), u8s({ 5, 0 }));
    // Speeds cut at 255, accuracies brought into 0..100.
    EXPECT_EQ(bytes(file, 2565, 2576), u8s({ 97, 255, 90, 41, 0, 45, 100, 38, 99, 255, 95, 30 }));
    EXPECT_EQ(bytes(file, 46, 47), u8s({ 1, 0 }));
    // 5 min 20 s is 5.333 minutes. The tolerance of 0.01 minute is 0.6 s, ample for the 10
    // microseconds that each clock reading adds.
    EXPECT_NEAR(mbfAt(file, 47), 5.0 + 20.0 / 60, 0.01); // the unrounded length
    EXPECT_FLOAT_EQ(mbfAt(file, 51), 1.5f);
    EXPECT_EQ(bytes(file, 99, 102), u8s({ 97, 255, 90, 41 }));
    // 300 is 44 + 1 x 256. This copy keeps the best speed whole, while byte 100 holds it cut to
    // 255.
    EXPECT_EQ(bytes(file, 125, 128), u8s({ 97, 0, 44, 1 })); // 300 as an integer
    // The creation fields are left alone.
    EXPECT_EQ(bytes(file, 1, 35), bytes(before, 1, 35));
    EXPECT_EQ(bytes(file, 56, 76), bytes(before, 56, 76));

    // One sitting is already recorded, so this brings the count to 32 and must fill the slots
    // there are without growing the file.
    for (int sitting = 2; sitting <= 32; ++sitting)
        f.desk.recordSitting();
    file = f.bytesOf("qd1205An.qdc");
    EXPECT_EQ(file.size(), 3072u);
    // Slot n starts at byte 2561 + 16 x (n - 1); for slot 32 that is 3057, and it ends at 3072.
    EXPECT_EQ(int16At(bytes(file, 2561 + 16 * 31, 2562 + 16 * 31), 0), 12201); // slot 32, the last of the new file
    f.desk.recordSitting();
    file = f.bytesOf("qd1205An.qdc");
    // The 33rd sitting finds no slot and adds exactly one, from byte 3073.
    EXPECT_EQ(file.size(), 3072u + 16);
    EXPECT_EQ(bytes(file, 46, 47), u8s({ 33, 0 }));
    EXPECT_EQ(int16At(bytes(file, 3073, 3074), 0), 12201);
}

TEST(DeskPersonalFile, LoadingReadsBackWhatASittingWrote)
{
    DeskFixture f;
    buildAnn(f);
    SessionRecord& r = f.record;
    r.letterOrder[0] = "etaoin";
    r.letterOrder[1] = "sat";
    r.letterOrder[2] = "hue";
    // Both a positive and a negative value are tried, since progress is signed.
    r.letterProgress[65] = 7;
    r.letterProgress[100] = -3;
    r.phaseStats[2][5] = 1.25f;
    r.charTime[1][120] = 2.5f;
    r.charCount[0][33] = 4;
    r.charErrors[127] = 3;
    r.pace[1][4] = 17;
    r.cyclesCompleted = 2;
    r.fastestLetters = "abc";
    r.slowestLetters = "xyz";
    r.bestSpeed = 44;
    f.desk.recordSitting();
    std::string file = f.bytesOf("qd1205An.qdc");
    // Bytes 449 to 512 are expected to repeat bytes 321 to 384, the second half of record 3. A
    // change to how either record is laid out has to keep the two in step.
    EXPECT_EQ(bytes(file, 3 * 128 + 65, 4 * 128), bytes(file, 2 * 128 + 65, 3 * 128)); // record 4's second half

    // The copy is taken before the resets below, so it holds what was written. The resets make
    // sure that a field the loader leaves out shows up as a difference instead of passing on its
    // old value.
    SessionRecord saved = r;
    desk::resetLetterOrders(r);
    desk::resetLetterStatistics(r);
    r.cyclesCompleted = 0;
    r.fastestLetters = r.slowestLetters = "";
    r.bestSpeed = 0;
    f.desk.loadPersonalRecords();
    ASSERT_EQ(r.abortFlag, 0);
    EXPECT_EQ(r.sessionCount, 1);
    // Orders 3 and 4 are not set above; they are compared as well, so they too must come back as
    // they were at the time of writing.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(r.letterOrder[i], saved.letterOrder[i]) << i;
    EXPECT_EQ(r.letterProgress[65], 7);
    EXPECT_EQ(r.letterProgress[100], -3);
    EXPECT_FLOAT_EQ(r.phaseStats[2][5], 1.25f);
    EXPECT_FLOAT_EQ(r.charTime[1][120], 2.5f);
    EXPECT_FLOAT_EQ(r.charCount[0][33], 4.0f);
    EXPECT_FLOAT_EQ(r.charErrors[127], 3.0f);
    EXPECT_EQ(r.pace[1][4], 17);
    EXPECT_EQ(r.cyclesCompleted, 2);
    EXPECT_EQ(r.fastestLetters, "abc");
    EXPECT_EQ(r.slowestLetters, "xyz");
    EXPECT_EQ(r.bestSpeed, 44);
    EXPECT_NE(rowText(f.platform.console.buffer(), 23).find("Loading your personal records..."), std::string::npos);
}

TEST(DeskPersonalFile, NoSittingsKeepsTheBlankOrdersOfTheLearnersLayout)
{
    DeskFixture f;
    buildAnn(f);
    SessionRecord& r = f.record;
    // Clears what building the file left on the message row, so the last check sees only what
    // loading writes there.
    f.platform.console.cls();
    // The orders are reset for the learner listed before; then the Dvorak
    // learner is chosen.
    r.keyboardLetter = "Q";
    // Leaves the QWERTY order behind on purpose: loading has to replace it, even though the file
    // has no sittings to take an order from.
    desk::resetLetterOrders(r);
    EXPECT_EQ(r.letterOrder[1], qwertyOrder);
    r.keyboardLetter = "D";
    f.desk.loadPersonalRecords();
    EXPECT_EQ(r.abortFlag, 0);
    EXPECT_EQ(r.sessionCount, 0);
    EXPECT_EQ(r.letterOrder[1], dvorakOrder);
    EXPECT_EQ(r.fullOrder, dvorakOrder);
    // With no sittings there is nothing to read back, and the loading message is not shown.
    EXPECT_EQ(rowText(f.platform.console.buffer(), 23).find("Loading"), std::string::npos);
}

TEST(DeskPersonalFile, AShortOrDamagedFileIsReportedAndChangesNothing)
{
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
        const char* userFile;
        const char* shown;
    };
    // Positions count from 1, as in bytes above, while the lambdas that index the string directly
    // count from 0: setByte(46, 33) and file[45] touch the same byte. The inner lambda copies its
    // values because it is run long after this call has returned.
    auto setByte = [](std::size_t position, int value) {
        return [=](std::string& file) { file[position - 1] = static_cast<char>(value); };
    };
    // A file after one sitting: the blank orders in record 2, slot 1 dated.
    auto satOnce = [](std::string& file) {
        // The loader checks more once a sitting is counted, so the count, the slot's date and the
        // letter orders must all be sound. Otherwise a case could be refused for something other
        // than its own damage.
        SessionRecord orders {};
        orders.letterOrder[0] = frequencyOrder;
        orders.letterOrder[1] = qwertyOrder;
        std::string record2 = desk::encodeStatistics(orders)[2];
        // Record 2 starts right after the 128 bytes of record 1.
        std::copy(record2.begin(), record2.end(), file.begin() + 128);
        file[45] = 1;
        putInt16(file, 2560, desk::dateCodeOf("12-20-2026"));
    };
    auto satOnceThen = [=](std::function<void(std::string&)> damage) {
        return [=](std::string& file) {
            // The sound sitting goes in first; the other way round it would overwrite damage done
            // to the count or to record 2.
            satOnce(file);
            damage(file);
        };
    };
    // A null file name keeps the one buildAnn set. In BASIC, error 62 is input past end, here for
    // a file cut within its fixed part, and 13 is type mismatch, here for contents that break a
    // rule. The count of 24 fits the 32 slots and is refused because slot 24 holds no date.
    const Case cases[] = {
        { "missing", [](std::string&) {}, "qd1299Zz.qdc", "Can't find your user file. " },
        { "not of our own form", [](std::string&) {}, "../qd1205An.qdc", "Can't find your user file. " },
        { "cut short", [](std::string& file) { file.resize(1000); }, nullptr, "BASIC Error Message 62 @ 1520 " },
        { "a letter list longer than 10", setByte(77, 11), nullptr, "BASIC Error Message 13 @ 1520 " },
        { "fewer slots than sittings",
            [](std::string& file) {
                // 2576 is 2560 + 16, room for one slot, while the count says two.
                file.resize(2576);
                file[45] = 2;
            },
            nullptr, "BASIC Error Message 13 @ 1520 " },
        { "a negative sitting count",
            [](std::string& file) {
                // Two bytes of 0xFF read as the 16-bit integer -1.
                file[45] = static_cast<char>(0xFF);
                file[46] = static_cast<char>(0xFF);
            },
            nullptr, "BASIC Error Message 13 @ 1520 " },
        { "33 sittings in a new file's 32 slots", setByte(46, 33), nullptr, "BASIC Error Message 13 @ 1520 " },
        { "letter orders longer than 96",
            [](std::string& file) {
                // The lengths 60 and 37 add up to 97, one more than the 96 characters the orders
                // share.
                file[45] = 1;
                file[128] = 60;
                file[129] = 37;
            },
            nullptr, "BASIC Error Message 13 @ 1520 " },
        { "an untypeable letter in an order", satOnceThen(setByte(128 + 33 + 3, 0x7F)), nullptr, "BASIC Error Message 13 @ 1520 " },
        { "order 0 blank, the others not",
            satOnceThen([](std::string& file) { file[128] = 0; }), nullptr, "BASIC Error Message 13 @ 1520 " },
        { "a negative total", satOnceThen([](std::string& file) { putMbf(file, 47, -32768.0f * 60); }), nullptr,
            "BASIC Error Message 13 @ 1520 " },
        { "an accuracy above 100", satOnceThen(setByte(99, 200)), nullptr, "BASIC Error Message 13 @ 1520 " },
        { "a negative pace", satOnceThen(setByte(106, 0x80)), nullptr, "BASIC Error Message 13 @ 1520 " },
        { "more sittings than filled slots", satOnceThen(setByte(46, 24)), nullptr, "BASIC Error Message 13 @ 1520 " },
        { "a letter outside the characters",
            [](std::string& file) {
                // Order 0 is one letter long. The letters start 32 bytes into record 2, so offset
                // 160 holds that letter.
                file[45] = 1;
                file[128] = 1;
                file[128 + 32] = static_cast<char>(200);
            },
            nullptr, "BASIC Error Message 13 @ 1520 " },
    };
    for (const Case& c : cases) {
        // Each case gets a fresh directory and a fresh record, so no damage carries over to the
        // next.
        DeskFixture f;
        buildAnn(f);
        std::string file = f.bytesOf("qd1205An.qdc");
        c.damage(file);
        f.write("qd1205An.qdc", file);
        if (c.userFile)
            f.record.userFile = c.userFile;
        SessionRecord& r = f.record;
        // These marks must survive: the loader has to finish its checks before it changes the
        // record, or a refused file would leave a mixture of two learners.
        r.sessionCount = 77;
        r.letterOrder[0] = "kept";
        r.pace[0][0] = 9;
        f.desk.loadPersonalRecords();
        EXPECT_EQ(r.abortFlag, 1) << c.what;
        EXPECT_EQ(r.sessionCount, 77) << c.what;
        EXPECT_EQ(r.letterOrder[0], "kept") << c.what;
        EXPECT_EQ(r.pace[0][0], 9) << c.what;
        EXPECT_NE(rowText(f.platform.console.buffer(), 23).find(c.shown), std::string::npos)
            << c.what << ": " << rowText(f.platform.console.buffer(), 23);
        // A refusal must close file number 1 as well, or it would still be open at the next use.
        EXPECT_FALSE(f.platform.files.isOpen(1)) << c.what;
    }
    // The file the damaged ones start from loads.
    DeskFixture f;
    buildAnn(f);
    std::string file = f.bytesOf("qd1205An.qdc");
    // Shows that the sitting added by satOnce is itself accepted, without which the refusals above
    // would prove nothing.
    satOnce(file);
    f.write("qd1205An.qdc", file);
    f.desk.loadPersonalRecords();
    EXPECT_EQ(f.record.abortFlag, 0);
    EXPECT_EQ(f.record.sessionCount, 1);
}

// A file with sittings and all five letter orders blank (a loader that cuts
// record 2 by its length bytes takes it): the learner goes on from the
// blank orders of the layout.
TEST(DeskPersonalFile, SittingsWithBlankLetterOrdersStartFromTheLayoutsBlankOrders)
{
    for (const char* layout : { "Q", "D" }) {
        DeskFixture f;
        buildAnn(f);
        std::string file = f.bytesOf("qd1205An.qdc");
        // Only the count and the slot's date are set. The date is needed, since an undated last
        // sitting is refused, and record 2 stays all zeros, which makes the five orders blank.
        file[45] = 1;
        putInt16(file, 2560, desk::dateCodeOf("12-20-2026"));
        f.write("qd1205An.qdc", file);
        SessionRecord& r = f.record;
        // The layout comes from the record and not from the file, which buildAnn made for Dvorak
        // in both rounds.
        r.keyboardLetter = layout;
        // Must be replaced, although the file offers only a blank in its place.
        r.letterOrder[0] = "stale";
        f.desk.loadPersonalRecords();
        EXPECT_EQ(r.abortFlag, 0) << layout;
        EXPECT_EQ(r.sessionCount, 1) << layout;
        EXPECT_EQ(r.letterOrder[0].view(), frequencyOrder) << layout;
        EXPECT_EQ(r.letterOrder[1].view(), teachingOrderOf(layout)) << layout;
        EXPECT_EQ(r.letterOrder[2].view(), "") << layout;
    }
}

// A file after one sitting, each field of record 1 and the date of the last
// sitting's slot at the edges of what desk writes (accepted) and one beyond
// (refused).
TEST(DeskPersonalFile, TheHeaderAndTheLastSittingsDateAtTheirEdgesAndOneBeyond)
{
    using Set = std::function<void(std::string&)>;
    // Each row changes a file that is otherwise accepted, so the result hangs on that one change.
    struct Row {
        const char* what;
        Set set;
        bool accepted;
    };
    // This is 1966020 minutes, which both a float and a single MBF number hold exactly, so
    // rounding cannot push the accepted edge over the limit. The refused row is 1 percent more.
    constexpr float mostMinutes = 32767.0f * 60.0f;
    // Offsets count from 0. The two length bytes at 76 and 77 are followed by two areas of ten
    // letters, from 78 and 88. The paces start at 104, and 104 + 18 is the last of them, just
    // before the best accuracy at 124. A date is month x 1000 + day x 10 + year digit: 1319 is
    // January 31 with digit 9, 319 has month 0, 1001 has day 0 and 1321 has day 32.
    const Row rows[] = {
        { "fastest letters of 10", [](std::string& f) { f[76] = 10; std::fill_n(f.begin() + 78, 10, 'j'); }, true },
        { "fastest letters of 11", [](std::string& f) { f[76] = 11; }, false },
        { "slowest letters of 10", [](std::string& f) { f[77] = 10; std::fill_n(f.begin() + 88, 10, 'k'); }, true },
        { "slowest letters of 11", [](std::string& f) { f[77] = 11; }, false },
        { "a blank in the letters", [](std::string& f) { f[76] = 3; f[78] = 'j'; f[79] = ' '; f[80] = 'f'; }, true },
        { "a control code in the letters", [](std::string& f) { f[76] = 1; f[78] = '\t'; }, false },
        { "accuracy 100", [](std::string& f) { f[98] = 100; f[100] = 100; }, true },
        { "best accuracy 101", [](std::string& f) { f[98] = 101; }, false },
        { "average accuracy 101", [](std::string& f) { f[100] = 101; }, false },
        { "speed 255", [](std::string& f) { f[99] = static_cast<char>(255); f[101] = static_cast<char>(255); }, true },
        { "32767 hours in total", [=](std::string& f) { putMbf(f, 47, mostMinutes); putMbf(f, 51, mostMinutes); }, true },
        { "more than 32767 hours", [=](std::string& f) { putMbf(f, 47, mostMinutes * 1.01f); }, false },
        { "a negative typing time", [](std::string& f) { putMbf(f, 51, -1.0f); }, false },
        { "32767 cycles", [](std::string& f) { putInt16(f, 102, 32767); }, true },
        { "-1 cycles", [](std::string& f) { putInt16(f, 102, -1); }, false },
        { "a pace of 32767", [](std::string& f) { putInt16(f, 104 + 18, 32767); }, true },
        { "a pace of -1", [](std::string& f) { putInt16(f, 104 + 18, -1); }, false },
        { "last sitting on the 1st of January", [](std::string& f) { putInt16(f, 2560, 1010); }, true },
        { "last sitting on the 31st of January", [](std::string& f) { putInt16(f, 2560, 1319); }, true },
        { "last sitting on the 31st of December", [](std::string& f) { putInt16(f, 2560, 12311); }, true },
        { "last sitting in month 0", [](std::string& f) { putInt16(f, 2560, 319); }, false },
        { "last sitting in month 13", [](std::string& f) { putInt16(f, 2560, 13011); }, false },
        { "last sitting on day 0", [](std::string& f) { putInt16(f, 2560, 1001); }, false },
        { "last sitting on day 32", [](std::string& f) { putInt16(f, 2560, 1321); }, false },
        { "last sitting undated", [](std::string& f) { putInt16(f, 2560, 0); }, false },
        // A new file's 32 slots hold 32 sittings; the 32nd is dated 12-20.
        { "32 sittings", [](std::string& f) { f[45] = 32; putInt16(f, 2560 + 31 * 16, 12201); }, true },
    };
    for (const Row& row : rows) {
        DeskFixture f;
        buildAnn(f);
        f.record.letterOrder[0] = "ejk";
        f.record.letterOrder[1] = "jk";
        // Gives the file one real sitting, dated in slot 1, for the row to alter.
        f.desk.recordSitting();
        std::string file = f.bytesOf("qd1205An.qdc");
        row.set(file);
        f.write("qd1205An.qdc", file);
        f.desk.loadPersonalRecords();
        // Compares both ways, so a row fails if a good edge is refused as well as if a bad value
        // gets in.
        EXPECT_EQ(f.record.abortFlag == 0, row.accepted) << row.what;
    }
}

TEST(DeskPersonalFile, FilesAtTheirBoundsAreTaken)
{
    // Letter orders of exactly 96 characters are written and read whole.
    {
        DeskFixture f;
        buildAnn(f);
        SessionRecord& r = f.record;
        // The limit is on the sum, 60 + 36 = 96, not on one order. The damaged case with 60 and 37
        // is its other side.
        r.letterOrder[0] = std::string(60, 'e');
        r.letterOrder[1] = std::string(36, 'j');
        f.desk.recordSitting();
        // Blanked so that the text compared below can only have come from the file.
        r.letterOrder[0] = r.letterOrder[1] = "";
        f.desk.loadPersonalRecords();
        ASSERT_EQ(r.abortFlag, 0);
        EXPECT_EQ(r.letterOrder[0].str(), std::string(60, 'e'));
        EXPECT_EQ(r.letterOrder[1].str(), std::string(36, 'j'));
    }
}

TEST(DeskPersonalFile, TheLastLearnerNumberIsGivenOutAgain)
{
    // Numbers stop at 32766: 32767 would make the roster's header unreadable.
    DeskFixture f;
    // Ann's file takes 32765 and her roster entry 32766, one more, as for other learners. Bob's
    // file then takes 32766; his entry would be 32767, so it stays at 32766 and both entries carry
    // the same number.
    f.write("qdcoadir.qdd", "0,32765,\"12-20-2026\",\"09:00:00\"\r\n");
    f.record.userLevel = 1;
    f.record.userName = "Ann";
    f.desk.buildPersonalFile();
    f.record.userName = "Bob";
    f.desk.buildPersonalFile();
    ASSERT_EQ(f.record.abortFlag, 0);
    EXPECT_EQ(f.desk.roster().nextUserId(), 32766);
    EXPECT_EQ(f.desk.roster().entry(2).rosterId, 32766);
    // Reads the roster back from disk, which shows that the header is still readable and that two
    // entries with one number are accepted.
    f.desk.loadRoster();
    EXPECT_EQ(f.record.abortFlag, 0);
    EXPECT_EQ(f.desk.roster().count(), 2);
    EXPECT_EQ(f.desk.roster().nextUserId(), 32766);
}

TEST(DeskPersonalFile, RecordingForAMissingFileAfterAQuitMakesNothing)
{
    DeskFixture f;
    f.record.userFile = "qd1205An.qdc";
    // This key code is what marks the quit; with 0, further down, the same call makes the file.
    f.record.keyCode = 9;
    // The message stands until a key, so the lost sitting is seen.
    f.backend.key(charKey(' '), 5'000'000);
    f.desk.recordSitting();
    EXPECT_EQ(f.record.abortFlag, 1);
    EXPECT_FALSE(f.exists("qd1205An.qdc"));
    // The key has been taken and the clock has reached its time of arrival: together these show
    // that the message waited for it.
    EXPECT_EQ(f.backend.pendingKeys(), 0u);
    EXPECT_GE(f.backend.nowMicros(), 5'000'000);
    // Without the quit the sitting is written into a file made anew.
    f.record.keyCode = 0;
    f.desk.recordSitting();
    // 2560 + 16: a file made anew while recording holds a single slot, not the 32 that
    // buildPersonalFile lays out.
    EXPECT_EQ(f.bytesOf("qd1205An.qdc").size(), 2576u);
}

TEST(DeskPersonalFile, ReadsAPageOfSittingSlots)
{
    DeskFixture f;
    buildAnn(f);
    // Gives each sitting its own speed, 20, 30 and 40 in slots 1 to 3, so a page that starts at
    // the wrong slot is noticed.
    for (int speed : { 20, 30, 40 }) {
        f.record.lessonBestSpeedWords = static_cast<std::int16_t>(speed);
        f.desk.recordSitting();
    }
    desk::SittingPage page;
    // Asks for sittings 2 to 3. Sitting 2 lands at index 1 and sitting 3 at index 2, so the first
    // one asked for is not at index 0.
    EXPECT_TRUE(desk::LearnerFile(f.files, "", "qd1205An.qdc").readSittings(2, 3, page));
    EXPECT_EQ(page.sittingBestSpeed[1], 30);
    EXPECT_EQ(page.sittingBestSpeed[2], 40);
    EXPECT_EQ(page.dateCode[1], 12201);
}

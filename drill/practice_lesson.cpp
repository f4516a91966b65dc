// A lesson on a practice text and a timed test. A practice text gives the
// lines instead of the course: each is typed and scored as a word line,
// and a line is offered again until it is typed and scored. A timed test
// runs lines one after another without the score board, from the first key
// for the minutes asked for, and ends with its result board; its figures
// go into the learner's tests file. Neither changes the learner's letter
// progress, level or promotion.
#include "drill/drill.h"

#include "common/dialogues/message_line.h"
#include "common/dialogues/prompts.h"
#include "common/dialogues/quit_dialogue.h"
#include "common/record/key_codes.h"
#include "common/routines/delay.h"
#include "common/routines/key_readers.h"
#include "common/text/numeric.h"
#include "common/learner_files/test_results.h"
#include "common/os/file_locks.h"
#include "common/os/practice_settings.h"
#include "common/text/cp437.h"
#include "drill/line_builder.h"
#include "drill/timed_test.h"

#include <cstdio>

namespace drill {

namespace {

constexpr int noticeRow = 12;
constexpr int resultTopRow = 16;
constexpr int resultLeftColumn = 15;
constexpr int resultInnerWidth = 50;
constexpr int promptRow = resultTopRow + 6;
constexpr std::size_t refusedListed = 3;
constexpr std::size_t slowestListed = 5;
// How long the result stands before a key can take it away: a learner
// typing on at the end of the test does not skip it unread.
constexpr int resultPauseUnits = 2000;

// The file's name as the screens and the tests file show it: its last
// part, characters outside printable ASCII as "?".
std::string displayName(const std::string& path)
{
    std::string name = path.substr(path.find_last_of('/') + 1);
    std::string shown;
    for (unsigned char ch : name)
        if (ch < 0x80 || (ch & 0xC0) == 0xC0)
            shown += ch >= 32 && ch < 127 ? static_cast<char>(ch) : '?';
    return shown;
}

// A refused character on the screen: itself when code page 437 has it,
// and its Unicode number.
std::string characterName(char32_t c)
{
    char number[16];
    std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(c));
    for (int code = 33; code < 256; ++code)
        if (code != 127 && cp437ToUnicode(static_cast<std::uint8_t>(code)) == c)
            return std::string(1, static_cast<char>(code)) + " (" + number + ")";
    return number;
}

std::string isoDate(const std::string& dateText)
{
    // MM-DD-YYYY as the clock gives it.
    return dateText.size() == 10 ? dateText.substr(6, 4) + "-" + dateText.substr(0, 5) : dateText;
}

std::string padded(std::string text, std::size_t width)
{
    text.resize(width, ' ');
    return text;
}

std::string centred(const std::string& text, std::size_t width)
{
    std::size_t left = text.size() < width ? (width - text.size()) / 2 : 0;
    return padded(std::string(left, ' ') + text, width);
}

} // namespace

void Drill::practiceSetUp()
{
    SessionRecord& r = c.r;
    testMinutes = testMinutesSetting();
    tally = {};
    lineTally = {};
    testDeadline.reset();
    testTimeUp = false;
    practice.reset();
    nextTextLine.reset();
    practiceName.clear();
    const std::string path = practiceTextSetting();
    if (path.empty())
        return;
    practiceName = displayName(path);
    Console& con = c.con();
    std::unique_ptr<ByteSource> source = openTextFile(path);
    if (!source) {
        // Gone or unreadable since the run began: back to the main menu.
        clearRow(c, noticeRow);
        con.locate(noticeRow, 2);
        con.print("Can't read the practice text " + practiceName + ".");
        pressSpaceBar();
        flushKeys(c);
        waitForKey();
        r.abortFlag = 1;
        r.keyCode = keyCodes::f7;
        return;
    }
    TypeableSet typeable = typeableOf(r.layoutUnshifted.view(), r.layoutShifted.view());
    // A signal that comes while a long text is searched is obeyed at once.
    RefusedCharacters refused = findRefusedCharacters(*source, typeable, refusedListed, [this] { c.p.backend.checkSignals(); });
    practice = std::make_unique<PracticeText>(std::move(source), typeable, fullWidth - 1);
    nextTextLine = practice->nextLine();
    if (refused.count == 0)
        return;

    // Row 12 says how many and of which file; row 13 names as many as fit.
    constexpr int width = screenColumns - 1;
    std::string count = std::to_string(refused.count) + (refused.count == 1 ? " character" : " characters");
    std::string said = " Your keyboard cannot type " + count + " of ";
    constexpr std::string_view skipped = "; their lines are skipped:";
    std::string name = practiceName.substr(0, width - said.size() - skipped.size());
    clearRow(c, noticeRow);
    con.locate(noticeRow, 1);
    con.print(said + name + std::string(skipped));
    std::string where;
    std::size_t named = 0;
    for (const TextChar& ch : refused.first) {
        std::string entry = "line " + std::to_string(ch.line) + " column " + std::to_string(ch.column) + " " + characterName(ch.codePoint);
        if (1 + where.size() + 2 + entry.size() + 12 > static_cast<std::size_t>(width))
            break;
        where += (where.empty() ? " " : ", ") + entry;
        ++named;
    }
    if (refused.count > static_cast<long>(named))
        where += " and " + std::to_string(refused.count - static_cast<long>(named)) + " more";
    clearRow(c, noticeRow + 1);
    con.locate(noticeRow + 1, 1);
    con.print(where + ".");
    pressSpaceBar();
    flushKeys(c);
    waitForKey();
    for (int row = noticeRow; row <= noticeRow + 2; ++row)
        clearRow(c, row);
}

void Drill::practiceLessonValues()
{
    SessionRecord& r = c.r;
    r.drillPhase = 3;
    r.lineLength = fullWidth;
    model_.setSeries(0);
    if (practising())
        return;
    // A test on the learner's own word lines: the words of the letters
    // learned so far, or of the whole range for the levels that start with
    // words.
    const int learned = static_cast<int>(r.fullOrder.size()) - static_cast<int>(r.letterOrder[1].size());
    r.wordRangeHigh = fnMax(learned, r.userLevel >= 2 ? 26 : 3);
    r.wordRangeLow = 1;
}

void Drill::buildTextLine()
{
    SessionRecord& r = c.r;
    if (!nextTextLine && testing() && practice->rewind())
        nextTextLine = practice->nextLine();
    if (!nextTextLine) {
        endOfText();
        return;
    }
    lines::setLine(r, t, *nextTextLine);
}

void Drill::textLineDone() { nextTextLine = practice->nextLine(); }

bool Drill::textEnded() const { return practising() && !testing() && !nextTextLine; }

// The end of the text: said on the board, then the lesson ends as a
// confirmed quit does.
void Drill::endOfText()
{
    SessionRecord& r = c.r;
    Console& con = c.con();
    if (!c.scoreBoardShown) {
        drawScoreBoard();
        boardShowsLesson = true;
        showScores();
    }
    constexpr std::string_view said = " End of the text. ";
    setReverseColour(c);
    con.locate(promptRow, resultLeftColumn + 1);
    con.spaces(resultInnerWidth);
    setNormalColour(c);
    con.locate(promptRow, fnCenter(static_cast<int>(said.size()), r.screenWidth));
    con.print(said);
    flushKeys(c);
    waitForKey();
    if (r.abortFlag != 1)
        markConfirmedQuit(r);
}

// A test line: scored as a word line without the board; the partial line
// at the end of the test counts up to its last key.
void Drill::scoreTestLine()
{
    SessionRecord& r = c.r;
    if (testTimeUp)
        lines::keepTypedPart(r, t, typedPositions);
    if (practising() && !testTimeUp)
        textLineDone();
    if (r.lineChars < 2) {
        // No interval to time: its keys count, nothing else.
        mergeLineTally(true);
        return;
    }
    const bool counted = model_.scoreLine().counted();
    mergeLineTally(counted);
    if (counted)
        writeJournal();
}

void Drill::mergeLineTally(bool counted)
{
    SessionRecord& r = c.r;
    if (counted) {
        tally.characters += r.lineChars;
        tally.errors += r.lineErrors;
        for (std::size_t ch = 0; ch < tally.strokes.size(); ++ch) {
            tally.strokes[ch] += lineTally.strokes[ch];
            tally.waitUnits[ch] += lineTally.waitUnits[ch];
        }
    }
    lineTally = {};
}

void Drill::finishTest()
{
    SessionRecord& r = c.r;
    std::string time = c.p.timeText();
    TestResult result;
    result.date = isoDate(c.p.dateText());
    result.time = time.substr(0, 5);
    result.minutes = testMinutes;
    result.text = practiceName;
    result.characters = tally.characters;
    result.errors = tally.errors;
    result.grossSpeed = grossSpeed(tally.characters, testMinutes);
    result.netSpeed = netSpeed(tally.characters, tally.errors, testMinutes);
    result.accuracy = testAccuracy(tally.characters, tally.errors);
    const std::optional<std::string> unsaved = saveTestResult(result);
    drawTestResult(result);
    if (unsaved) {
        clearRow(c, r.messageRow);
        c.con().locate(r.messageRow, 2);
        c.con().print("The test's figures could not be written (" + *unsaved + ").");
    }
    pauseUnits(c, resultPauseUnits);
    flushKeys(c);
    waitForKey();
    if (r.abortFlag != 1)
        markConfirmedQuit(r);
}

// Adds the test to the learner's tests file, under the directory lock;
// nothing, or why it could not be written.
std::optional<std::string> Drill::saveTestResult(const TestResult& result)
{
    SessionRecord& r = c.r;
    if (r.userFile.empty())
        return std::nullopt;
    auto failed = [](int error) { return "error " + std::to_string(error); };
    Files& files = c.p.files;
    const std::string name = r.dataDrive.str() + testsNameOf(r.userFile.view());
    auto dir = files.directoryFor(name);
    if (!dir)
        return failed(dir.error());
    FileResult<DirectoryLock> lock = DirectoryLock::take(*dir);
    if (!lock)
        return lock.error() == lockTimedOut ? std::string("another tutor keeps the learner directory busy") : failed(lock.error());
    // Read under the lock: a test another tutor has just added stays.
    auto old = files.exists(name) ? files.readFile(name) : FileResult<std::string>(std::string());
    if (!old)
        return failed(old.error());
    if (FileStatus written = files.replaceFile(name, withTestResult(*old, result)); !written)
        return failed(written.error());
    return std::nullopt;
}

void Drill::drawTestResult(const TestResult& result)
{
    Console& con = c.con();
    drawScoreBoard();
    auto minutes = [](int n) { return std::to_string(n) + (n == 1 ? " MINUTE" : " MINUTES"); };
    char speeds[64];
    std::snprintf(speeds, sizeof speeds, "  GROSS SPEED: %3d WPM       NET SPEED: %3d WPM", result.grossSpeed, result.netSpeed);
    char counts[64];
    std::snprintf(counts, sizeof counts, "  ACCURACY: %3d %%   CHARACTERS: %ld   ERRORS: %ld", result.accuracy, result.characters,
        result.errors);
    std::vector<std::string> keys;
    for (auto [ch, ms] : slowestKeys(tally, slowestListed))
        keys.push_back((ch == ' ' ? std::string("space") : std::string(1, static_cast<char>(ch))) + " " + std::to_string(ms) + " ms");
    std::string slow1 = "  SLOWEST KEYS:", slow2 = "               ";
    for (std::size_t i = 0; i < keys.size(); ++i)
        (i < 3 ? slow1 : slow2) += "  " + keys[i];
    if (keys.empty())
        slow1 += "  -";
    const std::array<std::string, 5> rows {
        centred("TIMED TEST: " + minutes(result.minutes), resultInnerWidth),
        speeds,
        counts,
        slow1,
        slow2,
    };
    setReverseColour(c);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        con.locate(resultTopRow + 1 + static_cast<int>(i), resultLeftColumn + 1);
        con.print(padded(rows[i], resultInnerWidth));
    }
    setNormalColour(c);
    pressSpaceBar();
}

} // namespace drill

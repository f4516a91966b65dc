// Editing a field in place: its keys, its character sets, its idle limit.
#include "common/dialogues/field_editor.h"

#include "common/dialogues/refused_notice.h"
#include "common/record/key_codes.h"
#include "common/routines/clock_functions.h"
#include "common/routines/key_readers.h"
#include "common/text/field_text.h"
#include "common/text/numeric.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr int idleCheckPolls = 207;

// The field's idle clock: when it started (monotonic) and the moment from
// which its polls are counted.
struct IdleClock {
    std::int64_t since;
    std::int64_t pollEpoch;
};

constexpr std::int64_t checkMicros = idleCheckPolls * pollMicros;

// How many idle checks, from the one due at `due`, cannot find the field
// idle for longer than its limit: each finds at most the time since the
// idle clock started, and the last one passed over comes more than a whole
// check before the limit, so a time of day running a little ahead of the
// monotonic clock is still caught at a check the editor makes.
std::int64_t checksPassedOver(const ProgramContext& c, const IdleClock& clock, std::int64_t due)
{
    double limit = static_cast<double>(c.r.idleLimit) * 60e6;
    double surelyWithin = limit - static_cast<double>(checkMicros + (due - clock.since));
    if (!(surelyWithin > 0))
        return 0;
    return static_cast<std::int64_t>(std::min(surelyWithin, 1e15) / static_cast<double>(checkMicros));
}

// Waits for one key, running the idle check between polls. The polls are
// counted from the monotonic clock: the editor sleeps until a key arrives or
// the next idle check that could find the field idle too long is due.
// Returns the key text, or "***" on time-out.
std::string waitForFieldKey(ProgramContext& c, IdleClock& clock)
{
    for (;;) {
        std::string key = c.p.inkey(Platform::Refused::given);
        if (!key.empty())
            return key;
        // The next poll at which idlePolls reaches 207.
        int pollsToCheck = idleCheckPolls - c.idlePolls;
        std::int64_t due = clock.pollEpoch + pollsToCheck * pollMicros;
        due += checksPassedOver(c, clock, due) * checkMicros;
        if (c.p.waitKeyUntil(due))
            continue;
        clock.pollEpoch = due;
        c.idlePolls = idleCheckPolls;
        c.r.clockEnd = timeOfDay(c);
        elapsedTime(c.r);
        // The next poll wraps the count to 1, so the following check comes
        // 207 polls later.
        c.idlePolls = 0;
        if (c.r.elapsed > c.r.idleLimit)
            return "***";
    }
}

// What a key does to the field: go on editing (the idle clock restarts),
// or end the edit.
enum class KeyOutcome { goOn, finish };

// A character key: Backspace, a character of the form's set (typed, or
// replacing the last one of a full field), or one that is refused, which
// the notice tells.
KeyOutcome characterKey(ProgramContext& c, unsigned char ch, RefusedNotice& notice)
{
    SessionRecord& r = c.r;
    Console& con = c.con();
    if (ch == 27) {
        r.keyCode = keyCodes::esc;
        c.lastKeyLength = 2;
        return KeyOutcome::finish;
    }
    if (ch == 13 || ch == 9)
        return KeyOutcome::finish;
    if (ch == 8) {
        if (r.loopI > 1) {
            r.loopI = static_cast<std::int16_t>(r.loopI - 1);
            c.fieldText[static_cast<std::size_t>(r.loopI - 1)] = ' ';
            if (r.loopI < c.fieldLength)
                con.locate(con.row(), con.column() - 1);
            con.print(" ");
            con.locate(con.row(), con.column() - 1);
        }
        return KeyOutcome::goOn;
    }
    int row = con.row(), column = con.column();
    switch (typeIntoField(c.fieldText, r.loopI, c.fieldCharset, static_cast<char>(ch))) {
    case Typed::refused:
        notice.show(c);
        break;
    case Typed::atCursor:
        con.print(std::string(1, static_cast<char>(ch)));
        // A full field keeps the cursor on its last character.
        if (r.loopI > c.fieldLength)
            con.locate(row, column);
        break;
    case Typed::overLast:
        con.print(std::string(1, static_cast<char>(ch)));
        con.locate(row, column);
        break;
    }
    return KeyOutcome::goOn;
}

void editLoop(ProgramContext& c)
{
    SessionRecord& r = c.r;
    Console& con = c.con();
    RefusedNotice notice;
    bool finished = false;
    while (!finished) {
        // The idle clock starts afresh.
        con.showCursor(true);
        r.clockStart = timeOfDay(c);
        c.idlePolls = 1;
        IdleClock clock { c.p.now(), c.p.now() };
        c.lastKeyLength = 0;
        std::string key = waitForFieldKey(c, clock);
        // Special keys the tutor does not use are skipped; the idle clock runs on.
        while (key.size() == 2 && specialKeyPosition(r, static_cast<unsigned char>(key[1])) == 0)
            key = waitForFieldKey(c, clock);
        r.keyText = key;
        c.lastKeyLength = static_cast<std::int16_t>(key.size());
        if (key.size() == 3) {
            // Time-out: give the stage up and go back to the main menu.
            notice.withdraw(c);
            c.p.files.close(1);
            con.showCursor(false);
            r.keyCode = keyCodes::none;
            r.state = stages::backToMenu;
            r.abortFlag = 1;
            return;
        }
        if (key.size() == 2) {
            r.keyCode = static_cast<std::int16_t>(specialKeyPosition(r, static_cast<unsigned char>(key[1])));
            finished = true;
        } else {
            finished = characterKey(c, static_cast<unsigned char>(key[0]), notice) == KeyOutcome::finish;
        }
    }
    notice.withdraw(c);
    c.fieldText = c.fieldText.substr(0, static_cast<std::size_t>(r.loopI - 1));
    con.showCursor(false);
}

// A field is at least one character wide, so the editor never writes
// outside its text.
void atLeastOneCharacter(ProgramContext& c) { c.fieldLength = std::max<std::int16_t>(c.fieldLength, 1); }

void startBlank(ProgramContext& c, std::string_view charset)
{
    atLeastOneCharacter(c);
    c.fieldCharset = charset;
    c.fieldText.assign(static_cast<std::size_t>(c.fieldLength), ' ');
    c.r.loopI = 1;
    editLoop(c);
}

// The field starts with the first fieldLength characters of its previous
// text, the cursor after them.
void startKept(ProgramContext& c, std::string_view charset)
{
    atLeastOneCharacter(c);
    std::size_t length = static_cast<std::size_t>(c.fieldLength);
    std::string kept = c.fieldText.substr(0, length);
    c.fieldCharset = charset;
    c.r.loopI = static_cast<std::int16_t>(kept.size() + 1);
    kept.resize(length, ' ');
    c.fieldText = kept;
    editLoop(c);
}

} // namespace

void editExisting(ProgramContext& c) { startKept(c, printableCharset); }
void editExistingSignedInteger(ProgramContext& c) { startKept(c, signedIntegerCharset); }

void editPrintable(ProgramContext& c) { startBlank(c, printableCharset); }
void editName(ProgramContext& c) { startBlank(c, std::string(nameCharset)); }
void editSignedInteger(ProgramContext& c) { startBlank(c, signedIntegerCharset); }

void trimField(ProgramContext& c)
{
    const char* blanks = " \t\n";
    std::size_t first = c.fieldText.find_first_not_of(blanks);
    if (first == std::string::npos) {
        c.fieldText.clear();
        return;
    }
    std::size_t last = c.fieldText.find_last_not_of(blanks);
    c.fieldText = c.fieldText.substr(first, last - first + 1);
}

void isNumericText(ProgramContext& c)
{
    c.validNumber = !c.fieldText.empty() && c.fieldText.find_first_not_of("0123456789. +-") == std::string::npos;
}

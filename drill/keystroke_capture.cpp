// Showing a line and capturing the learner's typing of it: right and wrong
// keys marked on the screen, wrong keys per letter number, the wait before
// every key in polls, the clock started at the first key and stopped at the
// last, the hints at their counts, and special keys that end the line.
//
// The wait is counted from the monotonic clock: one poll is pollMicros. A
// key found at once has waited 1 poll; one found t later has waited
// 1 + t / pollMicros polls. Between keys the program sleeps until a key
// arrives or the next hint is due, never waking for each poll. Time during
// which the lesson was paused (the window too small, the program
// suspended) counts neither into the waits nor into the line's time.
#include "drill/drill.h"

#include "common/routines/clock_functions.h"
#include "common/record/key_codes.h"
#include "common/keyboard/key_positions.h"
#include "common/routines/key_readers.h"
#include "common/dialogues/message_line.h"
#include "common/text/numeric.h"
#include "common/dialogues/prompts.h"

#include <algorithm>
#include <array>

namespace drill {

namespace {

// A time-of-day reading moved later by `micros` (within the day).
std::array<std::uint8_t, 4> laterBy(const std::array<std::uint8_t, 4>& clock, std::int64_t micros)
{
    constexpr std::int64_t hundredthsPerDay = 24LL * 360000;
    std::int64_t h = clock[0] * 360000LL + clock[1] * 6000LL + clock[2] * 100LL + clock[3] + micros / 10000;
    h = ((h % hundredthsPerDay) + hundredthsPerDay) % hundredthsPerDay;
    return { static_cast<std::uint8_t>(h / 360000), static_cast<std::uint8_t>(h / 6000 % 60),
        static_cast<std::uint8_t>(h / 100 % 60), static_cast<std::uint8_t>(h % 100) };
}

} // namespace

void Drill::showLine()
{
    SessionRecord& r = c.r;
    Console& con = c.con();
    r.typeColumn = static_cast<std::int16_t>(r.keyboardLeftColumn + 1);
    clearRow(c, r.lineRow);
    clearRow(c, r.lineRow + 1);
    con.locate(r.lineRow, r.typeColumn);
    con.print(t.lineText);
    con.locate(r.lineRow + 1, r.typeColumn - 1);
    con.print(">_");
    if (r.drillPhase == 3) {
        con.locate(24, r.typeColumn);
        con.print(std::string(static_cast<std::size_t>(std::max<int>(0, r.lineChars)), static_cast<char>(upperHalfBlock)));
        clearToLineEnd(c);
    }
    // Keys typed while the line was built are dropped; a special key among
    // them is remembered and drops the line once it is typed.
    readSpecialKeys(c);
}

void Drill::typeLine()
{
    SessionRecord& r = c.r;
    Console& con = c.con();
    model_.choosePaceMode();
    const int speedFactor = std::max<int>(1, r.speedFactor);
    const int chars = std::clamp<int>(r.lineChars, 0, LineTables::maxPositions);
    std::int64_t pausedAtFirstKey = 0;
    std::int64_t pausedAtLastKey = 0;

    for (int p = 1; p <= chars; ++p) {
        const int expectedChar = t.lineCodes[static_cast<std::size_t>(p)];
        const auto n = static_cast<std::size_t>(std::clamp<int>(t.lineLetter[static_cast<std::size_t>(p)], 0, LineTables::maxPositions));
        r.keyIndex = static_cast<std::int16_t>(keyIndexOf(expectedChar));
        fingerHintShown = false;
        keyHintShown = false;
        const std::int64_t positionStart = c.p.activeNow();
        auto pollsWaited = [&] { return 1 + (c.p.activeNow() - positionStart) / pollMicros; };
        // The moment (monotonic) at which the wait reaches `polls`.
        auto momentOf = [&](int polls) {
            return positionStart + static_cast<std::int64_t>(polls - 1) * pollMicros + (c.p.now() - c.p.activeNow());
        };
        bool hintsOn = r.paceMode != 2;
        std::int64_t waitPolls = 1;
        // A timed test ends at its minute, at the key being typed.
        auto testOver = [&] { return testDeadline && c.p.activeNow() >= *testDeadline; };
        auto endTest = [&] {
            testTimeUp = true;
            typedPositions = p - 1;
            r.keyCode = keyCodes::none;
            r.clockStart = laterBy(r.clockStart, pausedAtLastKey - pausedAtFirstKey);
            endLineEarly();
        };

        for (;;) {
            std::string key = c.p.inkey();
            if (key.empty()) {
                // Sleep until a key comes or the next hint is due; once
                // both hints have shown, until a key comes.
                std::int64_t due = noDeadline;
                if (hintsOn && !fingerHintShown && r.fingerHintPolls >= 2)
                    due = std::min(due, momentOf(r.fingerHintPolls));
                if (hintsOn && !keyHintShown && r.keyHintPolls >= 2)
                    due = std::min(due, momentOf(r.keyHintPolls));
                if (testDeadline)
                    due = std::min(due, *testDeadline + (c.p.now() - c.p.activeNow()));
                c.p.waitKeyUntil(due);
                key = c.p.inkey();
                waitPolls = pollsWaited();
                // A hint fires once, when its count is reached or passed; a
                // count below 2 is never reached, the first wait being 1.
                if (hintsOn) {
                    if (!fingerHintShown && r.fingerHintPolls >= 2 && waitPolls >= r.fingerHintPolls) {
                        showFingerHint(expectedChar);
                        fingerHintShown = true;
                    }
                    if (!keyHintShown && r.keyHintPolls >= 2 && waitPolls >= r.keyHintPolls) {
                        showKeyHint(expectedChar);
                        keyHintShown = true;
                    }
                }
                if (key.empty()) {
                    if (testOver())
                        return endTest();
                    continue;
                }
            } else
                waitPolls = pollsWaited();
            if (testOver())
                return endTest();

            if (key.size() == 2) {
                r.keyCode = static_cast<std::int16_t>(specialKeyPosition(r, static_cast<unsigned char>(key[1])));
                if (r.keyCode == keyCodes::f1 || r.keyCode == keyCodes::f2 || r.keyCode == keyCodes::f7)
                    return endLineEarly();
                r.keyCode = keyCodes::none;
                r.abortFlag = 0;
                continue;
            }
            int k = static_cast<unsigned char>(key[0]);
            if (k < LineTables::codes)
                k = r.typedCharMap[k];
            if (k == 27) {
                r.keyCode = keyCodes::esc;
                return endLineEarly();
            }
            con.locate(r.lineRow + 1, r.typeColumn);
            if (k == expectedChar) {
                setNormalColour(c);
                con.print(chr(k));
                break;
            }
            r.lineErrors = clampInt16(static_cast<long>(r.lineErrors) + 1);
            auto& errors = t.letterErrors[n];
            errors = clampInt16(static_cast<long>(errors) + 1);
            if (r.drillPhase == 3)
                setBrightColour(c);
            else
                setReverseColour(c);
            con.print(k >= 32 ? chr(k) : std::string(" "));
            setNormalColour(c);
            if (r.drillPhase == 3)
                break;
        }

        // Advance to the next position.
        con.locate(24, r.typeColumn);
        con.print(" ");
        r.typeColumn = static_cast<std::int16_t>(r.typeColumn + 1);
        con.locate(r.lineRow + 1, r.typeColumn);
        if (p != chars)
            con.print("_");
        t.letterTime[n] +=
            static_cast<float>(waitPolls) / static_cast<float>(speedFactor);
        if (testing()) {
            // The test's clock starts at its first key, whose wait is not
            // the learner's typing.
            if (testDeadline)
                lineTally.addKey(expectedChar, static_cast<double>(waitPolls) / speedFactor);
            else
                testDeadline = c.p.activeNow() + testMinutes * 60'000'000LL;
        }
        if (p == 1) {
            readClock(c);
            r.clockStart = r.clockNow;
            pausedAtFirstKey = pausedAtLastKey = c.p.backend.pausedMicros();
            // A line of one key has no timed interval.
            if (chars == 1)
                r.clockEnd = r.clockNow;
            clearRow(c, r.lineRow + 2);
        } else if (p == chars) {
            readClock(c);
            r.clockEnd = r.clockNow;
            r.clockStart = laterBy(r.clockStart, c.p.backend.pausedMicros() - pausedAtFirstKey);
        } else if (testing()) {
            // A test may end within the line: its time runs to the last key.
            readClock(c);
            r.clockEnd = r.clockNow;
            pausedAtLastKey = c.p.backend.pausedMicros();
        }
        if (keyHintShown)
            removeKeyHint();
        if (fingerHintShown)
            removeFingerHint();
    }
}

void Drill::endLineEarly()
{
    if (keyHintShown)
        removeKeyHint();
    if (fingerHintShown)
        removeFingerHint();
    keyHintShown = false;
    fingerHintShown = false;
}

} // namespace drill

// What the COACH says inside the score board: the aim of each phase with
// the letters being learned or just learned, the remarks on time spent,
// and the sitting clock that times those remarks.
#include "drill/drill.h"

#include "common/routines/clock_functions.h"
#include "common/text/numeric.h"
#include "common/dialogues/prompts.h"

#include <algorithm>

namespace drill {

namespace {

constexpr std::string_view accuracyHeading = " Stressing Accuracy--get it right ";
constexpr std::string_view speedHeading = " Stressing Speed--keep going ";
constexpr std::string_view learningText = " Now learning... ";
constexpr std::string_view oneLearnedText = " Great! Another letter learned... ";
constexpr std::string_view moreLearnedText = " Great!  More letters learned... ";

constexpr int messageRow1 = 17;
constexpr int messageColumn = 18;
// The message rows are cleared over the inside of the score board.
constexpr int clearColumn = 16;
constexpr int clearWidth = 50;
// The newly learned letters shown stop short of this column.
constexpr int spacedLimitColumn = 65;

constexpr std::string_view hardWorkText = " You've been working hard and well -- ";
constexpr std::string_view flexText = " Stop a while and flex your fingers.  ";
constexpr int hardWorkWidth = 40;
constexpr int learningForColumn = 22;
constexpr float hardWorkChance = 0.7f;

// The sitting clock announces every fifth minute.
constexpr int markInterval = 5;

} // namespace

void Drill::clearMessageRows()
{
    Console& con = c.con();
    setReverseColour(c);
    for (int row = messageRow1; row <= messageRow1 + 1; ++row) {
        con.locate(row, clearColumn);
        con.spaces(clearWidth);
    }
    setNormalColour(c);
}

void Drill::showPhaseMessage()
{
    c.con().locate(messageRow1, messageColumn);
    setReverseColour(c);
    c.con().print(c.messageText);
    setNormalColour(c);
}

void Drill::showSpaced(std::string_view text)
{
    Console& con = c.con();
    setReverseColour(c);
    for (char ch : text) {
        con.print(std::string_view(&ch, 1));
        con.locate(con.row(), con.column() + 1);
    }
    setNormalColour(c);
}

void Drill::phaseMessage()
{
    SessionRecord& r = c.r;
    Console& con = c.con();
    switch (r.drillPhase) {
    case 1: {
        headingText = accuracyHeading;
        prepareDrillSet();
        c.messageText = learningText;
        showPhaseMessage();
        std::size_t letters = static_cast<std::size_t>(std::max<int>(r.drillLetterCount, 0));
        showSpaced(r.drillSet.view().substr(0, letters));
        break;
    }
    case 2: {
        headingText = accuracyHeading;
        prepareDrillSet();
        const std::string learned = model_.takeNewLetters();
        if (learned.empty()) {
            setNormalColour(c);
            con.locate(r.keyboardTopRow - 1, 1);
            con.spaces(r.screenWidth - 1);
            return;
        }
        c.messageText = learned.size() == 1 ? oneLearnedText : moreLearnedText;
        showPhaseMessage();
        int shown = std::max<int>(0, roundToInt16((spacedLimitColumn - con.column()) * 0.5f));
        showSpaced(std::string_view(learned).substr(0, static_cast<std::size_t>(shown)));
        break;
    }
    case 3:
        headingText = speedHeading;
        c.messageText.clear();
        showPhaseMessage();
        break;
    default:
        break;
    }
}

void Drill::restMessage()
{
    Console& con = c.con();
    if (lastMark == 0)
        return;
    clearMessageRows();
    setNormalColour(c);
    if (c.p.random.next() > hardWorkChance) {
        con.locate(messageRow1, fnCenter(hardWorkWidth));
        con.print(hardWorkText);
        con.locate(messageRow1 + 1, fnCenter(hardWorkWidth));
        con.print(flexText);
    } else {
        con.locate(messageRow1, learningForColumn);
        con.print(" You've been learning for" + numberText(lastMark) + " minutes. ");
    }
    lastMark = 0;
}

void Drill::sittingClock()
{
    SessionRecord& r = c.r;
    // The sitting began at madeClock: its four bytes are a clock reading.
    for (std::size_t i = 0; i < r.clockStart.size(); ++i)
        r.clockStart[i] = static_cast<std::uint8_t>(r.madeClock.at1(i + 1));
    readClock(c);
    r.clockEnd = r.clockNow;
    elapsedTime(r);
    minutesSinceStart = r.elapsed;

    // A mark still to be announced holds the marks where they are.
    if (lastMark == 0) {
        while (static_cast<float>(nextMark) < minutesSinceStart) {
            lastMark = nextMark;
            nextMark = clampInt16(nextMark + static_cast<long>(markInterval));
        }
    }
    // Memory is always ample here, so the housekeeping for a small memory
    // never runs.
}

} // namespace drill

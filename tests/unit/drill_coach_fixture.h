// A lesson's program object over the headless platform, with the session
// record filled as coach, desk and board leave it for a learner of one
// layout, and the lesson values that the set-up gives.
#pragma once

#include "tests/support/captured_printer.h"
#include "common/routines/clock_functions.h"
#include "common/keyboard/keyboard_layouts.h"
#include "common/learner_files/letter_orders.h"
#include "common/keyboard/keyboard_picture.h"
#include "tests/support/headless_backend.h"
#include "common/os/printer.h"
#include "common/record/starting_values.h"
#include "drill/drill.h"

#include <string>
#include <string_view>

namespace coachtest {

// What coach, desk and board leave in the record for a new learner.
inline void fillLearnerRecord(SessionRecord& r, std::string_view layout)
{
    r.speedFactor = 1;
    r.specialKeys = buildSpecialKeys();
    r.enterTabKeys = std::string { '\r', '\t' };
    r.idleLimit = 20.0f;
    r.screenWidth = 80;
    r.groupLength = 5;
    r.highlightForeground = 0;
    r.highlightBackground = 7;
    setBoxCharacters(r);
    r.keyboardLetter = layout;
    buildKeyboardTables(r);
    r.letterOrder[0] = frequencyOrder;
    r.letterOrder[1] = teachingOrderOf(layout);
    r.fullOrder = r.letterOrder[1];
    r.setSuffix = std::string { ' ', '\r' };
    r.setSuffixLength = 2;
    r.userLevel = 1;
    r.state = stages::lesson;
    r.lineRow = 12;
    r.messageRow = 14;
    r.bottomRow = 15;
    r.screenId = 9;
    r.paceMode = 1;
}

// The starting pace and hint delays of a lesson.
inline void setLessonValues(drill::Drill& d)
{
    SessionRecord& r = d.context().r;
    for (auto& mode : r.pace)
        for (auto& value : mode)
            value = static_cast<std::int16_t>(70 * r.speedFactor);
    r.hintBase = static_cast<std::int16_t>(10 * r.speedFactor);
    r.fingerHintPolls = static_cast<std::int16_t>(2 * r.hintBase);
    r.keyHintPolls = static_cast<std::int16_t>(2 * r.fingerHintPolls);
    r.drillPhase = 1;
    d.model().setSeries(2);
    ClockBytes now = timeOfDay(d.context());
    r.madeClock = std::string(reinterpret_cast<const char*>(now.data()), now.size());
}

// A phase-1 line on which each of `letters` reaches the progress at which
// it is learned, as the model counts it; the record's phase stays.
inline void learnLetters(drill::Drill& d, std::string_view letters)
{
    SessionRecord& r = d.context().r;
    drill::LineTables& t = d.lineTables();
    t = drill::LineTables {};
    std::size_t n = 0;
    for (char ch : letters) {
        ++n;
        t.letterCode[n] = static_cast<std::int16_t>(static_cast<unsigned char>(ch));
        t.letterCount[n] = 11;
        t.letterTime[n] = 1.0f;
    }
    r.distinctCount = static_cast<std::int16_t>(n);
    const std::int16_t phase = r.drillPhase;
    r.drillPhase = 1;
    d.model().updateProgress();
    r.drillPhase = phase;
}

// A program object of a new learner of one layout in a lesson.
struct CoachDrill {
    explicit CoachDrill(std::string_view layout = "Q")
    {
        fillLearnerRecord(record, layout);
        setLessonValues(d);
    }

    HeadlessBackend backend;
    CapturedPrinter printer;
    Files files { DriveConfig {}, printer };
    Platform platform { backend, files, printer };
    SessionRecord record {};
    drill::Drill d { record, platform };

    SessionRecord& r() { return record; }
    Console& con() { return platform.console; }
    std::string row(int n) const { return rowText(platform.console.buffer(), n); }
    // The text of `length` cells from `column` of `row`.
    std::string text(int rowNumber, int column, std::size_t length) const
    {
        return row(rowNumber).substr(static_cast<std::size_t>(column - 1), length);
    }
};

// A seed whose first random number is above (or not above) 0.7.
inline int seedWhereFirstIsAbove(bool above, float limit = 0.7f)
{
    for (int seed = 0;; ++seed) {
        Random probe;
        probe.seed(seed);
        if ((probe.next() > limit) == above)
            return seed;
    }
}

} // namespace coachtest

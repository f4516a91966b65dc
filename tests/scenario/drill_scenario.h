// Lessons in the runner: a learner made the way desk makes a new one, on top
// of coach's starting values, started through board into drill. Lines are
// random but the virtual clock makes them repeatable, so a test runs the
// lesson once to read the line it is given and again to type it.
#pragma once

#include "common/routines/clock_functions.h"
#include "common/learner_files/letter_orders.h"
#include "common/screen/screen_buffer.h"
#include "tests/support/runner.h"

#include <functional>
#include <memory>
#include <string>

namespace drilltest {

constexpr std::int64_t second = 1'000'000;
constexpr std::int64_t millisecond = 1'000;

struct Learner {
    char layout = 'Q';
    int level = 1; // 1 Beginner, 2 Intermediate, 3 Advanced
    int sessionCount = 0;
};

// A tutor whose coach has run and whose record holds a learner that desk
// has just chosen for a lesson (state 4, chain vector 3).
inline std::unique_ptr<Tutor> lessonTutor(const Learner& learner, const std::function<void(Tutor&)>& adjust = {})
{
    auto t = std::make_unique<Tutor>();
    t->run("coach", 1);
    SessionRecord& r = t->record;
    r.letterOrder[0] = frequencyOrder;
    r.letterOrder[1] = teachingOrderOf(std::string_view(&learner.layout, 1));
    r.letterOrder[2] = r.letterOrder[3] = r.letterOrder[4] = "";
    r.fullOrder = r.letterOrder[1];
    r.drillSet = "";
    r.setSuffix = std::string { ' ', '\r' };
    r.setSuffixLength = 2;
    r.userName = "Ada";
    r.currentUser = 1;
    r.keyboardLetter = std::string(1, learner.layout);
    r.userLevel = static_cast<std::int16_t>(learner.level);
    r.sessionCount = static_cast<std::int16_t>(learner.sessionCount);
    ClockBytes made = t->platform->timeOfDay();
    r.madeClock = std::string(made.begin(), made.end());
    r.state = stages::lesson;
    r.nextProgram = "drill";
    r.chainVector = 3;
    if (adjust)
        adjust(*t);
    return t;
}

// Runs board and drill (and nothing after them).
inline void runLesson(Tutor& t) { t.run("board", 2); }

// Keys: an empty speed goal, then the space bar once the goal's reply has
// gone (the lesson drops keys typed before it waits).
inline void answerGoalAndStart(Tutor& t)
{
    t.backend.key(keys::enter, 500 * millisecond);
    t.backend.type(" ", 3 * second);
}

// Types text, one key every `gap`.
inline void typeText(Tutor& t, std::string_view text, std::int64_t gap = 300 * millisecond) { t.backend.type(text, gap); }

// The line to type as shown on row 12 from column 13.
inline std::string shownLine(const Tutor& t)
{
    std::string row = rowText(t.screen(), 12);
    std::string line = row.size() > 12 ? row.substr(12) : "";
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

// The first line of a lesson: the lesson run up to the wait for its first key.
inline std::string firstLine(const Learner& learner, const std::function<void(Tutor&)>& adjust = {})
{
    auto t = lessonTutor(learner, adjust);
    answerGoalAndStart(*t);
    runLesson(*t);
    return shownLine(*t);
}

// A new Beginner made with desk's form, then chosen for a lesson; keys up
// to the space bar that starts the first line.
inline std::unique_ptr<Tutor> newLearnerLesson(const std::function<void(Tutor&)>& setUp = {})
{
    auto t = std::make_unique<Tutor>();
    if (setUp)
        setUp(*t);
    t->run("coach", 1);
    t->backend.type("y\r"); // a new roster file on a fresh installation
    t->backend.type("3\r", 2 * second);
    t->backend.type("Ann\rQ\rB\r");
    t->backend.key(keys::esc, 2 * second);
    t->backend.type("1\r", 2 * second);
    t->backend.type("\r", 2 * second);
    t->backend.type("x", 2 * second); // the welcome page of a first sitting
    answerGoalAndStart(*t);
    return t;
}

} // namespace drilltest

// A learner at the keyboard of the scenario runner: whenever the tutor waits
// for a key and nothing is scripted, the typist looks at the screen and
// types what a learner would there: the roster question, adding itself,
// choosing itself for a lesson, the speed goal, the line shown (one key at a
// time, with wrong keys and hesitations), the space bar between lines, a
// viewer now and then, and at the end of the sitting its way out (ESC or F7
// and "y", or a signal). Lines of any length, on any layout, come out of
// the virtual clock as a learner would type them.
#pragma once

#include "tests/support/runner.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>

namespace soak {

constexpr std::int64_t millisecond = 1'000;
constexpr std::int64_t second = 1'000'000;

// How a sitting ends: a kill stops the tutor where it stands, and the next
// run starts on the files it left.
enum class Quit { escBetweenLines, f7BetweenLines, escInALine, signalBetweenLines, signalInALine, killBetweenLines, killInALine };

struct SittingPlan {
    int lines = 1;                         // lines typed to their end before the learner quits
    std::int64_t keyGap = 250 * millisecond; // the mean time between keys
    double wrongKeys = 0;                  // the chance of a wrong key before a right one
    double hesitations = 0;                // the chance of a long pause before a key
    double viewers = 0;                    // the chance of opening help or the manual between lines
    Quit quit = Quit::escBetweenLines;
    int signal = 0;                        // for the signal quits
    int speedGoal = 0;                     // 0: Enter alone
};

struct Learner {
    std::string name;
    std::string layout; // a layout letter
    int level = 1;      // 1 Beginner, 2 Intermediate, 3 Advanced
};

class Typist {
public:
    Typist(Tutor& t, Learner learner, std::uint32_t seed);

    // The next sitting, begun the next time the main menu waits. Without a
    // plan the typist types nothing there, and the scenario ends.
    void plan(const SittingPlan& plan) { next_ = plan; }
    // Called at the main menu once a sitting has been recorded (before the
    // next plan is taken), and again when a run ended by a signal.
    std::function<void()> atMainMenu;

    // Moves to another run of the tutor on the same learner files; with
    // `checkFirst` the sitting the last run left is checked (atMainMenu) at
    // the first main menu, once desk has recorded its journal.
    void attach(Tutor& t, bool checkFirst = false);

    bool inSitting() const { return sitting_.has_value(); }
    bool killed() const { return killed_; }
    int linesThisSitting() const { return linesDone_; }
    // Lines typed to their end, over all sittings.
    int linesTyped = 0;
    // Screens the typist could not read; the scenario stops at the first.
    std::string lost;

private:
    void feed();
    void feedDesk();
    void feedDrill();
    bool sees(std::string_view text) const;
    std::int64_t gap();
    // The key of the machine's keyboard that gives `ch` in the learner's layout.
    char keyFor(char ch) const;
    void quitNow();

    Tutor* t_;
    Learner learner_;
    std::mt19937 random_;
    bool added_ = false;
    std::optional<SittingPlan> next_;
    std::optional<SittingPlan> sitting_;
    bool goalAnswered_ = false;
    bool quitting_ = false;
    bool killed_ = false;
    int linesDone_ = 0;
    int lineColumn_ = 0; // the column of the key being typed
    bool wrongTyped_ = false;
    bool inLine_ = false;
};

// The learner file's name in a learner directory with one learner.
std::string learnerFileIn(const std::filesystem::path& home);

} // namespace soak

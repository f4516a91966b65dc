// What a sitting must leave on disk, checked against the lesson's own
// results: the record `drill` handed to `desk` and the learner's file as it
// stood before the lesson.
#pragma once

#include "tests/support/runner.h"

#include <optional>
#include <string>

namespace soak {

struct Figures {
    int sittings = 0;
    int lines = 0;
    int promotions = 0;
    int signals = 0;
    int kills = 0;
    int recorded = 0; // sittings whose file and roster hold exactly the lesson's results
    int refusedHandOffs = 0;
};

class SittingCheck {
public:
    explicit SittingCheck(int level)
        : level_(level)
    {
    }

    // At every hand-off of the runner.
    void handOff(const Tutor& t, const std::string& from, const SessionRecord& handed);
    // Once desk has recorded the sitting.
    void recorded(const Tutor& t, Figures& figures);
    // The tutor was killed in the lesson: what the next start records is
    // the lesson's journal, or nothing when no line was scored.
    void killed(const Tutor& t);
    int level() const { return level_; }

private:
    int level_;
    std::string before_;
    std::optional<SessionRecord> lesson_;
    bool nothingToRecord_ = false;
};

// The level the roster holds for its first learner.
int rosterLevel(const Tutor& t);

} // namespace soak

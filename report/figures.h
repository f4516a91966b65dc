// The figures the report derives from a learner's records: per-key time and
// wrong keys on the learner's own layout, letters learned of the layout's
// teaching order, first and last sitting.
#pragma once

#include "report/learner_data.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace report {

// A wait unit is one keyboard poll of 20 ms.
constexpr double msPerWaitUnit = 20.0;
// A key is marked when this share of its strokes or more was wrong.
constexpr double highErrorShare = 0.10;

// One key of the typing rows (1..4 from the digit row down) or the space
// bar (row 5): the characters it types and what the learner did on it, over
// both characters and both pace modes.
struct KeyFigures {
    int row = 0;
    char key = ' ';        // the unshifted character; ' ' the space bar
    std::string characters; // unshifted, then shifted
    double count = 0;       // strokes counted
    double waitUnits = 0;   // wait units spent on them
    double wrongKeys = 0;   // wrong keys typed where it was expected

    // Milliseconds per keystroke: wait units x 20 ms / count.
    std::optional<double> msPerKey() const;
    // Wrong keys per counted stroke, as the tutor's own ranking weighs them.
    std::optional<double> errorShare() const;
    bool typed() const { return count > 0 || wrongKeys > 0; }
    bool errorProne() const;
};

// The keys of a layout letter, row by row as the keyboard picture
// draws them, then the space bar; zero figures.
std::vector<KeyFigures> layoutKeys(std::string_view keyboardLetter);

// The learner's figures on every key of the learner's layout.
std::vector<KeyFigures> keyFigures(const Learner& learner);

// The keys with strokes, slowest first / most wrong keys (by share) first;
// at most `limit`; ties in keyboard order.
std::vector<KeyFigures> slowestKeys(const std::vector<KeyFigures>& keys, std::size_t limit);
std::vector<KeyFigures> mostErrorProneKeys(const std::vector<KeyFigures>& keys, std::size_t limit);

struct LettersLearned {
    int learned = 0;
    int total = 0;
};
// The letters of the layout's teaching order no longer waiting to be
// learned: its length less that of the letters still to learn (none before
// the first sitting). Beginners start with letters; an Intermediate or
// Advanced learner starts with words and is given the figure once letter
// lines were typed (before, it would read 0, or all letters for an
// Advanced learner, who is handed them at the first sitting).
std::optional<LettersLearned> lettersLearned(const Learner& learner);

// The learner's records as the file holds them, each empty until a line
// of its kind was typed: speeds come from word lines, accuracies from
// letter lines.
struct Records {
    std::optional<int> bestSpeed;
    std::optional<int> averageSpeed;
    std::optional<int> bestAccuracy;
    std::optional<int> averageAccuracy;
};
Records recordsOf(const Learner& learner);

std::optional<Date> firstSittingDate(const Learner& learner);
std::optional<Date> lastSittingDate(const Learner& learner);

// The date in the form asked for.
std::string dateText(const Date& date, DateForm form);
// YYYY-MM-DD.
std::string isoDate(const Date& date);
// The roster's MM-DD-YYYY and HH:MM:SS as YYYY-MM-DDTHH:MM:SS; empty when
// they do not hold a date and time.
std::string isoDateTime(std::string_view dateText, std::string_view timeText);

std::string_view levelName(int level);

} // namespace report

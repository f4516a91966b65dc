// The stages of a run that SessionRecord::state names: each program's
// dispatcher branches on them, and every stage but the first two is set by
// the stage before it or by the quit dialogue.
#pragma once

#include <cstdint>

namespace stages {
constexpr std::int16_t start = 1;        // coach's title screen, then desk's first-entry set-up
constexpr std::int16_t mainMenu = 2;     // desk's main menu
constexpr std::int16_t lessonChosen = 3; // a learner was chosen for a lesson
constexpr std::int16_t lesson = 4;       // the lesson: desk hands it to board, board to drill
constexpr std::int16_t lessonLeft = 5;   // the learner left the lesson; desk records it
constexpr std::int16_t backToMenu = 6;   // desk draws the menu again and starts over

constexpr std::int16_t first = start;
constexpr std::int16_t last = backToMenu;
} // namespace stages

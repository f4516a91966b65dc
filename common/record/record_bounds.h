// The bounds of every session-record field that crosses a hand-off: what
// the programs can leave there. A record read from a hand-off blob that
// breaks one of them was not written by the tutor, and is not used.
#pragma once

#include "common/record/session_record.h"

#include <optional>
#include <string_view>

// `rankLetters` ranks the typeable characters 33..126 by their speed; the
// fastest and the slowest letters are each at most half of them, rounded
// up (47), and the personal file keeps the first 10 of each.
constexpr int firstRankedChar = 33;
constexpr int lastRankedChar = 126;
constexpr int rankedListCapacity = (lastRankedChar - firstRankedChar + 2) / 2;

// The name of the first field out of its bounds, or nothing when the whole
// record is within them.
std::optional<std::string_view> fieldOutOfBounds(const SessionRecord& r);

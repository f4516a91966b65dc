// The bounds of every session-record field that crosses a hand-off: what
// the programs can leave there. A record read from a hand-off blob that
// breaks one of them was not written by the tutor, and is not used.
#pragma once

#include "common/record/session_record.h"

#include <optional>
#include <string_view>

// The name of the first field out of its bounds, or nothing when the whole
// record is within them.
std::optional<std::string_view> fieldOutOfBounds(const SessionRecord& r);

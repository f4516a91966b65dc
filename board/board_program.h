// The `board` program: builds the keyboard tables, draws the lesson picture
// and routes by the chain vector.
#pragma once

#include "common/platform/transfer.h"

namespace board {

Transfer run(SessionRecord& record, Platform& platform);

} // namespace board

// The `board` program: its dispatcher over the session record's state.
#pragma once

#include "common/transfer.h"

namespace board {

Transfer run(SessionRecord& record, Platform& platform);

} // namespace board

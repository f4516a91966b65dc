// The `drill` program: its dispatcher over the session record's state.
#pragma once

#include "common/platform/transfer.h"

namespace drill {

Transfer run(SessionRecord& record, Platform& platform);

} // namespace drill

// The `desk` program: its dispatcher over the session record's state.
#pragma once

#include "common/platform/transfer.h"

namespace desk {

Transfer run(SessionRecord& record, Platform& platform);

} // namespace desk

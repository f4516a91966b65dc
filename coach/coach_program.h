// The `coach` program: its dispatcher over the session record's state.
#pragma once

#include "common/platform/transfer.h"

namespace coach {

Transfer run(SessionRecord& record, Platform& platform);

} // namespace coach

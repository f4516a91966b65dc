// The terminal's modes as the user had them before the tutor started. The
// first program records them; they travel in the platform state, so the
// program that ends the tutor restores them whatever ran before it.
#pragma once

#include "common/platform/platform.h"

namespace terminalModes {

// Records the modes of standard input unless the state carries them.
void recordIfMissing(PlatformState& state);
// Puts the recorded modes back; nothing when none were recorded.
void restore(const PlatformState& state);
// Hands the recorded modes to the last resort and to suspension.
void giveToLastResort(const PlatformState& state);

} // namespace terminalModes

// The hand-off blob: the session record, the screen, the platform state and
// what the terminal shows, framed with a magic number, a format version, the
// size and a checksum.
#pragma once

#include "common/platform/platform.h"
#include "common/record/session_record.h"
#include "common/screen/shown_screen.h"

#include <string>
#include <string_view>

struct HandOffContents {
    SessionRecord record {};
    ScreenBuffer screen {};
    PlatformState platform {};
    ShownScreen shown {};
};

std::string encodeHandOff(const HandOffContents& contents);
// Checks all of the blob; false for a short, foreign or damaged one, which
// leaves `out` untouched. A record with a field out of its bounds comes out
// empty (`state` 0).
bool decodeHandOff(std::string_view blob, HandOffContents& out);

// The drawing of both hands and where their fingertips stand: the box
// characters, the six lines of each hand and the fingertip tables that the
// finger hints work from.
#pragma once

#include "common/record/session_record.h"

// Fingers are numbered 1..10 from the left little finger to the right
// little finger; 5 and 6 are the thumbs.
constexpr int fingerCount = 10;
constexpr int leftThumb = 5;
constexpr int rightThumb = 6;
// Extension level of a finger at rest: its tip on the hand picture's top row.
constexpr int restingExtension = 3;

// Sets the box strings, `fingerSegment`, the hand lines, the hands'
// geometry, every finger at rest and `currentFinger` = 1.
void buildHandTables(SessionRecord& r);

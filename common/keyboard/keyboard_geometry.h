// Where the lesson picture stands on the screen: the keyboard frame's place
// and size, computed from the screen width selector (always 80 columns in
// this system).
#pragma once

#include "common/record/session_record.h"

// Working values of the keyboard drawing that the record does not keep.
struct KeyboardGeometry {
    int keySpacing;      // w: columns from one key cap to the next, less one
    int frameInnerWidth; // columns between the frame's two borders
};

constexpr int keySpacingFor(int screenWidthSelector)
{
    return screenWidthSelector == 0 ? 3 : screenWidthSelector == 1 ? 1 : 0;
}

// Sets `screenWidth` (only when it is 0), `keyboardTopRow` and
// `keyboardLeftColumn`; returns the working values.
KeyboardGeometry computeKeyboardGeometry(SessionRecord& r);

// The keyboard frame's place on the screen.
#include "common/keyboard/keyboard_geometry.h"

#include <cstdint>

// Centres the frame, 14 * w + 16 columns with its borders: at width 80 and w = 3 the left border
// lands on (80 - 58) / 2 + 1 = 12.
KeyboardGeometry computeKeyboardGeometry(SessionRecord& r)
{
    int w = keySpacingFor(r.screenWidthSelector);
    if (r.screenWidth == 0)
        r.screenWidth = r.screenWidthSelector == 0 ? 80 : r.screenWidthSelector == 1 ? 40 : 0;
    r.keyboardTopRow = 4;
    r.keyboardLeftColumn = static_cast<std::int16_t>((r.screenWidth - 14 * w - 16) / 2 + 1);
    return { w, 14 * w + 14 };
}

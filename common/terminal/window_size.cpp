// The window-size request and when the former size is given back.
#include "common/terminal/window_size.h"

#include "common/screen/screen_buffer.h"

#include <algorithm>

namespace windowSize {

// Builds, checks and compares window-size requests as plain values; nothing here writes to the
// terminal, and sequence only returns the bytes.
WindowSizeRequest requestFor(int rows, int columns)
{
    // Clamped before narrowing to 16 bits: 65536 becomes 65535 instead of wrapping to 0, and 0
    // becomes 1.
    auto side = [](int n) { return static_cast<std::uint16_t>(std::clamp(n, 1, 0xFFFF)); };
    return { side(std::max(rows, screenRows)), side(std::max(columns, screenColumns)), side(rows), side(columns) };
}

std::string sequence(int rows, int columns)
{
    return "\033[8;" + std::to_string(rows) + ";" + std::to_string(columns) + "t";
}

bool consistent(const WindowSizeRequest& r)
{
    if (r == WindowSizeRequest {})
        return true;
    bool tooSmall = r.formerRows < screenRows || r.formerColumns < screenColumns;
    // Rebuilding the request from the former size also checks the asked size.
    return r.formerRows != 0 && r.formerColumns != 0 && tooSmall && r == requestFor(r.formerRows, r.formerColumns);
}

bool givesBack(const WindowSizeRequest& r, int rows, int columns)
{
    return r.made() && rows == r.askedRows && columns == r.askedColumns;
}

} // namespace windowSize

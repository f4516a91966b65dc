// The texts of the notice of a window too small.
#include "common/terminal/size_notice.h"

#include "common/screen/screen_buffer.h"

#include <algorithm>

namespace {

// "one row", "2 rows": a count in plain words.
std::string count(int n, const char* one, const char* many)
{
    return (n == 1 ? std::string("one ") + one : std::to_string(n) + " " + many);
}

} // namespace

std::vector<std::string> sizeNotice(int rows, int columns, bool lessonPaused)
{
    // A side that already fits counts as 0 and drops out of the text: 20 rows by 80 columns gives
    // "5 rows taller" alone.
    int moreRows = std::max(0, screenRows - rows);
    int moreColumns = std::max(0, screenColumns - columns);
    // Stays empty when both sides fit, so the sentence built from it needs at least one side too
    // small.
    std::string change;
    if (moreRows > 0)
        change = count(moreRows, "row", "rows") + " taller";
    if (moreColumns > 0)
        change += (change.empty() ? "" : " and ") + count(moreColumns, "column", "columns") + " wider";
    // Each side takes the larger of its present and needed size, so a window of 20 rows by 100
    // columns gets "resize -s 25 100" and keeps its extra width.
    std::string resize = "resize -s " + std::to_string(std::max(rows, screenRows)) + " "
        + std::to_string(std::max(columns, screenColumns));
    return {
        "QUILLDECK needs a terminal of at least 80 columns and 25 rows.",
        "This window has " + count(columns, "column", "columns") + " and " + count(rows, "row", "rows") + ".",
        "Make it " + change + ": drag its edge, or press Ctrl+C and type " + resize + " before starting again.",
        lessonPaused ? "Keys typed meanwhile are not taken. The lesson is paused until then."
                     : "Keys typed meanwhile are not taken.",
    };
}

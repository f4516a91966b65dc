// The notice of a refused character.
#include "common/dialogues/refused_notice.h"

#include "common/dialogues/message_line.h"
#include "common/dialogues/prompts.h"
#include "common/text/field_text.h"
#include "common/text/name_charset.h"
#include "common/text/numeric.h"

#include <string_view>

namespace {

// What a refused character's notice says the field takes, by the form's set.
struct CharsetNotice {
    std::string_view charset;
    std::string_view notice;
};
// A field whose set is not listed here gets no notice, so a new set needs its own entry.
constexpr CharsetNotice charsetNotices[] = {
    { printableCharset, "Only the letters A to Z, digits, blanks and ASCII signs can be typed here." },
    { nameCharset, "Only the letters A to Z, digits, blanks, # and $ can be typed here." },
    { signedIntegerCharset, "Only digits, blanks, + and - can be typed here." },
};

} // namespace

void RefusedNotice::show(ProgramContext& c)
{
    Console& con = c.con();
    int row = c.r.messageRow;
    // A second call must stop here, or the notice itself would be saved in kept_ as the row's old
    // contents. The row under edit is left alone too.
    if (shown_ || row < 1 || row > screenRows || row == con.row())
        return;
    std::string_view text;
    for (const CharsetNotice& n : charsetNotices)
        if (n.charset == c.fieldCharset)
            text = n.notice;
    if (text.empty())
        return;
    ScreenBuffer& screen = con.buffer();
    for (int column = 1; column <= screenColumns; ++column)
        kept_[static_cast<std::size_t>(column - 1)] = screen.at(row, column);
    // Remembered so that withdraw restores this row even if messageRow changes during the edit.
    row_ = row;
    shown_ = true;
    // The edit goes on after the notice, so the cursor and colour that the drawing changes are put
    // back below. showMessage would not do here, since it replaces messageText and sets
    // messageShown.
    int cursorRow = con.row(), cursorColumn = con.column();
    Attribute colour = screen.colour;
    setNormalColour(c);
    con.locate(row, 1);
    con.spaces(fnCenter(static_cast<int>(text.size()), screenColumns));
    con.print(text);
    clearToLineEnd(c);
    screen.colour = colour;
    con.locate(cursorRow, cursorColumn);
}

void RefusedNotice::withdraw(ProgramContext& c)
{
    if (!shown_)
        return;
    // Writing the cells straight into the buffer leaves the cursor and the current colour as they
    // are.
    for (int column = 1; column <= screenColumns; ++column)
        c.con().buffer().at(row_, column) = kept_[static_cast<std::size_t>(column - 1)];
    shown_ = false;
}

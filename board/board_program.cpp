// The `board` program.
#include "board/board_program.h"

namespace board {

Transfer run(SessionRecord&, Platform&) { return Transfer::restart(); }

} // namespace board

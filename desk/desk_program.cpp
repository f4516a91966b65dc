// The `desk` program.
#include "desk/desk_program.h"

namespace desk {

Transfer run(SessionRecord&, Platform&) { return Transfer::restart(); }

} // namespace desk

// The `coach` program.
#include "coach/coach_program.h"

namespace coach {

Transfer run(SessionRecord&, Platform&) { return Transfer::restart(); }

} // namespace coach

// The `drill` program.
#include "drill/drill_program.h"

namespace drill {

Transfer run(SessionRecord&, Platform&) { return Transfer::restart(); }

} // namespace drill

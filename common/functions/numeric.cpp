// BASIC's VAL, as the programs read numbers typed into fields.
#include "common/functions/numeric.h"
#include "common/platform/number_text.h"

double basicVal(std::string_view text) { return valOfText(text); }

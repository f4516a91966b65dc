// BASIC's VAL, as the programs read numbers typed into fields.
#include "common/text/numeric.h"
#include "common/text/number_text.h"

double basicVal(std::string_view text) { return valOfText(text); }

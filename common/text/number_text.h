// Numbers as the comma-separated files hold them: the text written for a
// number and the value read back.
#pragma once

#include <string>
#include <string_view>

// Text of a number written to a comma-separated file (no blanks): 5, -3,
// .5, 1.5E+07; reals keep single precision's seven significant digits.
std::string writeNumberText(double value, bool singlePrecision = true);

// The value of a text as BASIC's VAL reads it: blanks are ignored, an
// optional sign, digits with an optional point, an optional exponent
// (E or D); &H and &O give hexadecimal and octal 16-bit integers. Reading
// stops at the first character that does not fit; no number gives 0.
double valOfText(std::string_view text);

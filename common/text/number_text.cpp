// Number texts in BASIC's form: writing without blanks in the shortest
// form that keeps the precision's digits, and reading like VAL.
#include "common/text/number_text.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// &H1F, &O17 or &17: a 16-bit integer, wrapping like BASIC's (&HFFFF = -1).
double radixValue(std::string_view text, std::size_t pos)
{
    int base = 8;
    if (pos < text.size() && (text[pos] == 'H' || text[pos] == 'h')) {
        base = 16;
        ++pos;
    } else if (pos < text.size() && (text[pos] == 'O' || text[pos] == 'o')) {
        ++pos;
    }
    std::uint32_t value = 0;
    for (; pos < text.size(); ++pos) {
        char c = text[pos];
        if (isBlank(c))
            continue;
        int digit = c >= '0' && c <= '9' ? c - '0'
            : c >= 'a' && c <= 'f'       ? c - 'a' + 10
            : c >= 'A' && c <= 'F'       ? c - 'A' + 10
                                         : 99;
        if (digit >= base)
            break;
        value = (value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit)) & 0xFFFF;
    }
    return static_cast<std::int16_t>(value);
}

} // namespace

double valOfText(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    if (pos < text.size() && text[pos] == '&')
        return radixValue(text, pos + 1);

    // Copy the characters that form a number, without blanks, in a form
    // strtod reads one way only: no plus sign, "e" for the exponent, no
    // hexadecimal, infinity or NaN. (Numbers are written in the "C" locale:
    // the programs never set that of numbers. from_chars would do as well,
    // but brings in the maths library, which slows every program's start.)
    std::string number;
    enum class Stage { Sign, Mantissa, Fraction, ExponentSign, Exponent } stage = Stage::Sign;
    for (; pos < text.size(); ++pos) {
        char c = text[pos];
        if (isBlank(c))
            continue;
        bool digit = c >= '0' && c <= '9';
        if (stage == Stage::Sign && (c == '+' || c == '-')) {
            if (c == '-')
                number += c;
            stage = Stage::Mantissa;
        } else if (digit && stage != Stage::ExponentSign) {
            number += c;
            if (stage == Stage::Sign)
                stage = Stage::Mantissa;
        } else if (digit) {
            number += c;
            stage = Stage::Exponent;
        } else if (c == '.' && (stage == Stage::Sign || stage == Stage::Mantissa)) {
            number += c;
            stage = Stage::Fraction;
        } else if ((c == 'E' || c == 'e' || c == 'D' || c == 'd') && (stage == Stage::Mantissa || stage == Stage::Fraction)) {
            number += 'e';
            stage = Stage::ExponentSign;
        } else if ((c == '+' || c == '-') && stage == Stage::ExponentSign) {
            if (c == '-')
                number += c;
            stage = Stage::Exponent;
        } else {
            break;
        }
    }
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(number.c_str(), &end);
    if (end == number.c_str())
        return 0.0;
    // Too large gives the largest value, too small gives 0; a result below
    // the normal range that is not 0 is kept.
    if (errno == ERANGE && std::isinf(value))
        return std::copysign(std::numeric_limits<double>::max(), value);
    if (errno == ERANGE && value == 0)
        return 0.0;
    return value;
}

std::string writeNumberText(double value, bool singlePrecision)
{
    const int digits = singlePrecision ? 7 : 16;
    if (singlePrecision) {
        // A single holds no infinity or NaN: the largest value stands for
        // an overflow, NaN for nothing.
        float f = static_cast<float>(value);
        if (std::isnan(f))
            return "0";
        if (std::isinf(f))
            f = std::copysign(std::numeric_limits<float>::max(), f);
        value = f;
    } else if (!std::isfinite(value)) {
        value = std::isnan(value) ? 0.0 : std::copysign(std::numeric_limits<double>::max(), value);
    }
    if (value == 0)
        return "0";

    // The digits rounded to the precision, as d.ddddddde±x.
    // (printf rounds exactly, as to_chars does, and needs no maths library.)
    char buffer[64];
    int written = std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, std::fabs(value));
    if (written <= 0 || written >= static_cast<int>(sizeof buffer))
        return "0";
    std::string_view scientific(buffer, static_cast<std::size_t>(written));
    std::size_t ePos = scientific.find('e');
    std::string mantissa;
    for (char c : scientific.substr(0, ePos))
        if (c != '.')
            mantissa += c;
    while (mantissa.size() > 1 && mantissa.back() == '0')
        mantissa.pop_back();
    int exponent = 0;
    std::string_view exponentText = scientific.substr(ePos + 1);
    if (!exponentText.empty() && exponentText[0] == '+')
        exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

    // value = 0.mantissa x 10^point. The plain form is used when it needs no
    // more digits than the precision holds (counting leading zeros after the
    // point), as BASIC prints 1E-07 as .0000001 but 1E+07 scaled.
    const int length = static_cast<int>(mantissa.size());
    const int point = exponent + 1;
    std::string text = value < 0 ? "-" : "";
    if (point >= length && point <= digits) {
        text.append(mantissa).append(static_cast<std::size_t>(point - length), '0');
    } else if (point > 0 && point < length) {
        text.append(mantissa, 0, static_cast<std::size_t>(point)).append(1, '.').append(mantissa, static_cast<std::size_t>(point));
    } else if (point <= 0 && length - point <= digits) {
        text.append(1, '.').append(static_cast<std::size_t>(-point), '0').append(mantissa);
    } else {
        text.append(mantissa, 0, 1);
        if (length > 1)
            text.append(1, '.').append(mantissa, 1);
        text.append(1, singlePrecision ? 'E' : 'D');
        text.append(1, exponent < 0 ? '-' : '+');
        int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10)
            text.append(1, '0');
        text.append(std::to_string(magnitude));
    }
    return text;
}

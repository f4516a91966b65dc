// BASIC's VAL.
#include "common/numeric.h"

#include <cctype>
#include <string>

// Reads the number at the start of a text, ignoring whatever follows it, and gives 0 when there is
// none. The scan copies the characters it accepts into a string that std::stod can read, and stops
// at the first one that cannot belong.
double basicVal(std::string_view text)
{
    std::string number;
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n'))
            ++i;
    };
    skipBlanks();
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        number += text[i++];
    bool digits = false, point = false, exponent = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        // Blanks inside the number are skipped, so "1 2" gives 12.
        if (c == ' ')
            continue;
        if (std::isdigit(static_cast<unsigned char>(c))) {
            number += c;
            digits = true;
        } else if (c == '.' && !point && !exponent) {
            number += c;
            point = true;
        } else if ((c == 'E' || c == 'e' || c == 'D' || c == 'd') && digits && !exponent) {
            // An exponent counts only with a digit right after its letter or sign: "1D+2" gives
            // 100, "2E" gives 2.
            std::size_t j = i + 1;
            std::string tail = "e";
            if (j < text.size() && (text[j] == '+' || text[j] == '-'))
                tail += text[j++];
            if (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
                number += tail;
                exponent = true;
                i = j - 1;
            } else {
                break;
            }
        } else {
            break;
        }
    }
    if (!digits)
        return 0.0;
    try {
        return std::stod(number);
    } catch (...) {
        // A number out of range, such as "1E999", ends here.
        return 0.0;
    }
}

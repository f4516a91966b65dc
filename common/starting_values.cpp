// The special-key string.
#include "common/starting_values.h"

std::string buildSpecialKeys()
{
    std::string keys(53, ' ');
    for (int i = 1; i <= 40; ++i)
        keys[static_cast<std::size_t>(i - 1)] = static_cast<char>(i <= 10 ? i + 58 : i + 73);
    keys[8] = static_cast<char>(65); // F7 at position 9: the quit key
    keys[6] = static_cast<char>(67); // F9 at position 7
    for (int code = 71; code <= 83; ++code)
        keys[static_cast<std::size_t>(code - 31)] = static_cast<char>(code);
    return keys;
}

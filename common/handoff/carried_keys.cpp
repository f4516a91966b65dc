// Encoding of the keys carried across a hand-off.
#include "common/handoff/carried_keys.h"

#include <cstdlib>

namespace carriedKeys {

namespace {

// Turns unread keys into hex text and back, so that they can cross an exec in an environment
// variable. encode runs in the program that hands off and takeFromEnvironment in the next one,
// where decode accepts the text as a whole or returns no keys.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Only keys the keyboard can deliver are taken over.
bool deliverable(RawKey k)
{
    if (k == ctrlCKey || k == refusedCharacterKey)
        return true;
    // A character must come with scan code 0, and codes 28 to 31 and those above 126 are refused.
    if (k.ch != 0)
        return k.scan == 0 && (k.ch <= 26 || k.ch == 27 || (k.ch >= 32 && k.ch <= 126));
    return (k.scan >= 59 && k.scan <= 68) || (k.scan >= 71 && k.scan <= 113);
}

} // namespace

std::string encode(const std::vector<RawKey>& keys)
{
    static constexpr const char* digits = "0123456789abcdef";
    std::string text;
    // Keys beyond the first maxKeys are dropped, since decode would refuse a longer text entirely.
    for (std::size_t i = 0; i < keys.size() && i < maxKeys; ++i)
        for (std::uint8_t byte : { keys[i].ch, keys[i].scan }) {
            text += digits[byte >> 4];
            text += digits[byte & 15];
        }
    return text;
}

std::vector<RawKey> decode(std::string_view text)
{
    if (text.size() % 4 != 0 || text.size() / 4 > maxKeys)
        return {};
    std::vector<RawKey> keys;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        int v[4];
        for (int j = 0; j < 4; ++j)
            if ((v[j] = hexValue(text[i + j])) < 0)
                return {};
        // The letter a travels as "6100": 6 * 16 + 1 = 97 for the character, then scan code 0.
        RawKey key { static_cast<std::uint8_t>(v[0] * 16 + v[1]), static_cast<std::uint8_t>(v[2] * 16 + v[3]) };
        if (!deliverable(key))
            return {};
        keys.push_back(key);
    }
    return keys;
}

std::vector<RawKey> takeFromEnvironment()
{
    const char* text = std::getenv(variable);
    // Decoding comes before unsetenv, because text points into the environment.
    std::vector<RawKey> keys = text ? decode(text) : std::vector<RawKey> {};
    unsetenv(variable);
    return keys;
}

} // namespace carriedKeys

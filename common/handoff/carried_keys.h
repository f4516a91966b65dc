// Keys typed but not yet read when a program hands off. They travel to the
// next program in the environment variable QUILLDECK_PENDING_KEYS, so a key
// typed during a hand-off is never lost, as a keyboard buffer would keep it.
#pragma once

#include "common/platform/backend.h"

#include <string>
#include <string_view>
#include <vector>

namespace carriedKeys {

constexpr const char* variable = "QUILLDECK_PENDING_KEYS";
constexpr std::size_t maxKeys = 256;

// Four hex digits per key: character, then scan code.
std::string encode(const std::vector<RawKey>& keys);
// Keys of a well-formed text, at most maxKeys; nothing for any other text.
std::vector<RawKey> decode(std::string_view text);
// Takes the keys from the environment and removes the variable.
std::vector<RawKey> takeFromEnvironment();

} // namespace carriedKeys

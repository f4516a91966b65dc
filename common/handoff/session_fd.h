// The descriptor that carries the hand-off blob from one program to the
// next: an anonymous memory file left open across exec and named in the
// environment variable QUILLDECK_SESSION_FD.
#pragma once

#include <string>
#include <string_view>

namespace sessionFd {

constexpr const char* variable = "QUILLDECK_SESSION_FD";
// Far more than any blob; a larger file is not ours.
constexpr std::size_t maxBlobBytes = 1 << 20;

// True when the environment names an open descriptor, as a program that
// hands on leaves it (the variable is left in place).
bool offered();
// Reads the blob the environment names, then removes the variable and
// closes the descriptor. Empty when there is none or it cannot be read.
std::string take();
// Puts the blob into a fresh memory file and names it in the environment;
// false when that fails.
bool offer(std::string_view blob);

} // namespace sessionFd

// Code page 437 to Unicode, for showing the screen on a terminal and in
// golden files, and for sending text to a UTF-8 printer spooler.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

char32_t cp437ToUnicode(std::uint8_t code);
std::string cp437ToUtf8(std::string_view bytes);
void appendUtf8(std::string& out, char32_t codePoint);

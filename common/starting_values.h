// The shared key and box-character strings that coach builds at start-up.
#pragma once

#include <string>

// 53 characters: the scan code of each special key by its position.
std::string buildSpecialKeys();

// Golden screen files: tests/golden/<program>/<case>.screen holds the 25
// rows numbered, then one attribute letter per cell ('.' normal, 'R'
// reverse, 'B' bright, 'K' blinking, 'x' other). A mismatch prints a diff;
// QUILLDECK_UPDATE_GOLDEN=1 writes the actual screen instead.
#pragma once

#include "common/screen/screen_buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

std::string renderScreen(const ScreenBuffer& screen);

// Compares the screen with the golden file `name` ("desk/main_menu").
::testing::AssertionResult matchesGolden(const ScreenBuffer& screen, const std::string& name);

// Golden byte files: tests/golden/<name>.hex holds the bytes as a hex dump,
// 32 to a line after their offset, a run of lines equal to the one before
// written as one "*" line. Compared and updated as the screens are.
std::string renderBytes(std::string_view bytes);
::testing::AssertionResult matchesGoldenBytes(std::string_view bytes, const std::string& name);

#define EXPECT_SCREEN(screen, name) EXPECT_TRUE(matchesGolden((screen), (name)))

// Golden screen files: tests/golden/<program>/<case>.screen holds the 25
// rows numbered, then one attribute letter per cell ('.' normal, 'R'
// reverse, 'B' bright, 'K' blinking, 'x' other). A mismatch prints a diff;
// QUILLDECK_UPDATE_GOLDEN=1 writes the actual screen instead.
#pragma once

#include "common/screen/screen_buffer.h"

#include <gtest/gtest.h>

#include <string>

std::string renderScreen(const ScreenBuffer& screen);

// Compares the screen with the golden file `name` ("desk/main_menu").
::testing::AssertionResult matchesGolden(const ScreenBuffer& screen, const std::string& name);

#define EXPECT_SCREEN(screen, name) EXPECT_TRUE(matchesGolden((screen), (name)))

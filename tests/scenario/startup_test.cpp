// Starting the tutor.
#include "tests/scenario/runner.h"

#include <gtest/gtest.h>

TEST(Startup, RunnerRuns)
{
    Tutor t;
    t.run("drill", 3);
    EXPECT_FALSE(t.started.empty());
}

#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/FrameDriver.h"
#include "engine/core/Runtime.h"

namespace shoal::engine {
namespace {

TEST(FixedFrameDriverTest, EveryFrameIsTheSameGameTimeUntilAQuitIsRequested) {
    Runtime runtime;
    FixedFrameDriver driver(runtime, 0.25f);
    EXPECT_TRUE(driver.RunFrame());
    EXPECT_TRUE(driver.RunFrame());
    EXPECT_FLOAT_EQ(runtime.time().deltaTime, 0.25f);
    EXPECT_DOUBLE_EQ(runtime.time().unscaledTime, 0.5);
    runtime.RequestQuit();
    EXPECT_FALSE(driver.RunFrame());
}

// Paced frames wait for their moment on the wall clock, yet the game sees only the fixed time.
TEST(FixedFrameDriverTest, PacedFramesTakeAtLeastTheirTimeOnTheWallClock) {
    Runtime runtime;
    FixedFrameDriver driver(runtime, 0.01f, true);
    const auto started = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 5; ++frame) {
        driver.RunFrame();
    }
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(50));
    EXPECT_NEAR(runtime.time().unscaledTime, 0.05, 1e-6);
}

}  // namespace
}  // namespace shoal::engine

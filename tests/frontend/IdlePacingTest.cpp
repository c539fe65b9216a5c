#include <gtest/gtest.h>

#include <optional>

#include "frontend/IdlePacing.h"

namespace shoal::frontend {
namespace {

struct PacingCase {
    std::optional<double> idleRate;
    bool held;
    bool animating;
    double sinceInput;
    double expected;
};

// Only a lake left alone, with an idle rate set, waits; a touch keeps the full rate for a second.
TEST(IdlePacingTest, OnlyAnIdleLakeDropsToTheIdleRate) {
    const PacingCase cases[] = {
        {30.0, false, false, 5.0, 1.0 / 30.0},
        {30.0, true, false, 5.0, 0.0},
        {30.0, false, true, 5.0, 0.0},
        {30.0, false, false, 0.5, 0.0},
        {30.0, false, false, IdlePacing::TouchSeconds, 1.0 / 30.0},
        {std::nullopt, false, false, 5.0, 0.0},
        {0.0, false, false, 5.0, 0.0},
    };
    for (const PacingCase& c : cases) {
        EXPECT_DOUBLE_EQ(
            IdlePacing(c.idleRate).MinimumFrameSeconds(c.held, c.animating, c.sinceInput),
            c.expected)
            << c.idleRate.value_or(-1.0) << " " << c.held << c.animating << " " << c.sinceInput;
    }
}

}  // namespace
}  // namespace shoal::frontend

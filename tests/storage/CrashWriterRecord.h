#pragma once

#include <cstdint>

namespace shoal::engine::testing {

// What the crash writer reports after each step: both writes of `step` have returned, at
// `steadyNanos` on the monotonic clock, which parent and child share.
struct CrashWriterRecord {
    std::int64_t step;
    std::int64_t steadyNanos;
};

inline constexpr std::int64_t kMaxCrashWriterSteps = 1'000'000;

}  // namespace shoal::engine::testing

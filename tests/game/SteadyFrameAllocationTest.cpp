#include <gtest/gtest.h>

#include "bench/game/RichestRegion.h"
#include "content/scenes/GameScenes.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/InMemoryPreferenceStore.h"
#include "platform/Platform.h"
#include "tests/support/CountingAllocator.h"

namespace shoal::game {
namespace {

// The richest region left to its boats: once play is steady, a frame that makes no object (no
// fish hauled in, no effect started) allocates nothing. A frame that does make one is not steady
// and is left out of the count.
TEST(SteadyFrameAllocationTest, SteadyFramesOfTheRichestRegionAllocateNothing) {
    engine::Log::SetConsoleLevel(engine::LogType::Error);
    engine::InMemoryPreferenceStore prefs;
    bench::SeedRichestRegion(prefs, bench::LoadRichestRegion());
    platform::Platform::Install({&prefs, nullptr, nullptr, nullptr});
    {
        engine::Runtime runtime(engine::RuntimeSettings{.seed = 1});
        runtime.scenes().SetBuildList(content::GameBuildList());
        runtime.Boot();
        for (int frame = 0; frame < 600; ++frame) {
            runtime.Step(0.02f);
        }
        constexpr int Wanted = 1000;
        int steady = 0;
        long allocated = 0;
        for (int frame = 0; frame < 4 * Wanted && steady < Wanted; ++frame) {
            const std::uint64_t made = runtime.creations();
            const long before = support::AllocationsSoFar();
            runtime.Step(0.02f);
            if (runtime.creations() == made) {
                ++steady;
                allocated += support::AllocationsSoFar() - before;
            }
        }
        EXPECT_EQ(steady, Wanted) << "too few frames made no object";
        EXPECT_EQ(allocated, 0) << "allocations in " << steady << " steady frames";
    }
    platform::Platform::Clear();
}

}  // namespace
}  // namespace shoal::game

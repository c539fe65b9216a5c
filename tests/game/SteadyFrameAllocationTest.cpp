#include <gtest/gtest.h>

#include "bench/game/RichestRegion.h"
#include "content/scenes/GameScenes.h"
#include "engine/core/BlockPool.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/InMemoryPreferenceStore.h"
#include "platform/Platform.h"
#include "tests/support/CountingAllocator.h"

namespace shoal::game {
namespace {

// The richest region left to its boats: once play is steady, a frame that makes no object (no
// fish hauled in) allocates nothing, but for the rare frame where something happens for the
// first time in a while (a pool or a list grows to a new size, a timed report is logged). What
// allocates in every frame (a key built each step) fails it at once.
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
        int allocating = 0;
        long allocated = 0;
        for (int frame = 0; frame < 4 * Wanted && steady < Wanted; ++frame) {
            const std::uint64_t made = runtime.creations();
            const long before = support::AllocationsSoFar();
            const auto unpooledBefore = static_cast<long>(engine::BlockPool::UnpooledSoFar());
            runtime.Step(0.02f);
            const long unpooled =
                static_cast<long>(engine::BlockPool::UnpooledSoFar()) - unpooledBefore;
            if (runtime.creations() == made) {
                const long inFrame = support::AllocationsSoFar() - before - unpooled;
                ++steady;
                allocated += inFrame;
                allocating += inFrame > 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(steady, Wanted) << "too few frames made no object";
        EXPECT_LE(allocating, Wanted / 100) << allocated << " allocations in " << allocating
                                            << " of " << steady << " steady frames";
    }
    platform::Platform::Clear();
}

}  // namespace
}  // namespace shoal::game

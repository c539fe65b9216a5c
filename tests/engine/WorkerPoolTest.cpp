#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/WorkerPool.h"

namespace shoal::engine {
namespace {

TEST(WorkerPoolTest, EveryIterationRunsExactlyOnceWhateverTheChunking) {
    struct Case {
        int workers;
        std::size_t count;
        std::size_t grain;
    };
    for (Case c : std::vector<Case>{{0, 1000, 64},
                                    {3, 1000, 64},
                                    {3, 1000, 1},
                                    {2, 7, 64},  // fewer than one chunk: the caller alone
                                    {2, 1025, 256},
                                    {1, 0, 16}}) {
        WorkerPool pool(c.workers);
        // Several loops on one pool: each must start afresh and finish before the next.
        for (int round = 0; round < 5; ++round) {
            std::vector<std::atomic<int>> hits(c.count);
            pool.ParallelFor(c.count, c.grain, [&](std::size_t begin, std::size_t end) {
                ASSERT_LT(begin, end);
                if (c.workers > 0) {
                    ASSERT_LE(end - begin, c.grain);
                }
                for (std::size_t i = begin; i < end; ++i) {
                    hits[i].fetch_add(1, std::memory_order_relaxed);
                }
            });
            for (std::size_t i = 0; i < c.count; ++i) {
                ASSERT_EQ(hits[i].load(), 1) << "workers " << c.workers << " count " << c.count
                                             << " grain " << c.grain << " index " << i;
            }
        }
    }
}

TEST(WorkerPoolTest, TheWorkIsSharedWithTheWorkerThreads) {
    WorkerPool pool(3);
    EXPECT_EQ(pool.workers(), 3);
    std::atomic<int> callers{0};
    std::vector<std::thread::id> ids(64);
    const auto caller = std::this_thread::get_id();
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<std::thread::id> first;
    bool anotherTookOne = false;
    // Whichever thread takes the first chunk holds it until another thread has taken one, so no
    // single thread (the caller, or a worker the others were too slow to join) runs them all; a
    // pool that shares nothing gives up after the bound.
    pool.ParallelFor(ids.size(), 1, [&](std::size_t begin, std::size_t) {
        const auto self = std::this_thread::get_id();
        ids[begin] = self;
        std::unique_lock lock(mutex);
        if (!first) {
            first = self;
            changed.wait_for(lock, std::chrono::seconds(10), [&] { return anotherTookOne; });
        } else if (self != *first) {
            anotherTookOne = true;
            changed.notify_all();
        }
        callers.fetch_add(1);
    });
    EXPECT_EQ(callers.load(), 64);
    EXPECT_TRUE(anotherTookOne);
    EXPECT_TRUE(std::any_of(ids.begin(), ids.end(), [&](auto id) { return id != caller; }))
        << "a worker ran a chunk";
    std::sort(ids.begin(), ids.end());
    EXPECT_GT(std::unique(ids.begin(), ids.end()) - ids.begin(), 1);
}

}  // namespace
}  // namespace shoal::engine

#include <gtest/gtest.h>

#include <deque>

#include "engine/core/RingQueue.h"

namespace shoal::engine {
namespace {

TEST(RingQueueTest, KeepsFirstInFirstOutAcrossWrapsAndGrowth) {
    RingQueue<int> queue;
    std::deque<int> expected;
    int next = 0;
    // Interleave pushes and pops so the head wraps around the buffer before and after it grows.
    for (int round = 0; round < 50; ++round) {
        for (int i = 0; i < round % 7 + 1; ++i) {
            queue.push_back(next);
            expected.push_back(next++);
        }
        for (int i = 0; i < round % 5 && !expected.empty(); ++i) {
            ASSERT_EQ(queue.front(), expected.front());
            queue.pop_front();
            expected.pop_front();
        }
        ASSERT_EQ(queue.size(), expected.size());
    }
    while (!expected.empty()) {
        ASSERT_EQ(queue.front(), expected.front());
        queue.pop_front();
        expected.pop_front();
    }
    EXPECT_TRUE(queue.empty());
}

}  // namespace
}  // namespace shoal::engine

/*
 * Holds two schedulers to one contract: the game-time one, moved forward by hand, and the
 * real-time one, which follows the wall clock. The typed tests post marks to the main thread or to
 * a worker, let time pass through the clock wrapper, and read the order from a Trace. The last two
 * tests cover what is special to game time: exact moments for chained tasks, and being moved by
 * the runtime's frames.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Schedulers.h"
#include "platform/Platform.h"

namespace shoal::engine {
namespace {

using platform::SchedulerTime;
using namespace std::chrono_literals;

// What ran, in order, from any thread.
class Trace {
  public:
    // The returned task points back to this Trace, which must therefore outlive the task. The lock
    // is needed because workers may run tasks on other threads.
    std::function<void()> Mark(std::string name) {
        return [this, name = std::move(name)] {
            std::lock_guard lock(mutex_);
            names_.push_back(name);
        };
    }
    std::vector<std::string> Names() const {
        std::lock_guard lock(mutex_);
        return names_;
    }
    std::size_t Count() const { return Names().size(); }

  private:
    // Mutable so that the const readers can lock it.
    mutable std::mutex mutex_;
    std::vector<std::string> names_;
};

// Lets `span` of the scheduler's time pass while the frame loop calls RunDue.
struct GameTime {
    GameTimeScheduler scheduler;
    void Pass(SchedulerTime span) { scheduler.AdvanceBy(span); }
};
struct RealTime {
    RealTimeScheduler scheduler;
    void Pass(SchedulerTime span) {
        const auto end = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < end) {
            scheduler.RunDue(SchedulerTime::zero());
            std::this_thread::yield();
        }
        // Once more after the loop, for tasks that came due between its last pass and the end of
        // the span.
        scheduler.RunDue(SchedulerTime::zero());
    }
};

// What every scheduler promises, whatever its clock.
template <class Clock>
class SchedulerContract : public ::testing::Test {
  protected:
    Clock clock;
    // The tests go through the interface, so the same code serves both clocks. It refers into
    // clock, which has to be declared before it.
    platform::IScheduler& scheduler = clock.scheduler;
    Trace trace;
};

using Clocks = ::testing::Types<GameTime, RealTime>;
// Runs each contract test once per clock.
TYPED_TEST_SUITE(SchedulerContract, Clocks);

TYPED_TEST(SchedulerContract, MainThreadTasksRunInDueOrderThoseDueTogetherAsPosted) {
    // Posted out of due order on purpose. "late" and "later" are due together and must keep the
    // order in which they were posted.
    this->scheduler.Post(this->trace.Mark("late"), 4ms);
    this->scheduler.Post(this->trace.Mark("first"));
    this->scheduler.Post(this->trace.Mark("second"));
    this->scheduler.Post(this->trace.Mark("later"), 4ms);
    this->scheduler.Post(this->trace.Mark("middle"), 2ms);
    this->clock.Pass(20ms);
    EXPECT_EQ(this->trace.Names(),
              (std::vector<std::string>{"first", "second", "middle", "late", "later"}));
}

TYPED_TEST(SchedulerContract, ACancelledTaskNeverRunsAndTheOthersDo) {
    // Due at the same moment as the task that is kept, so cancelling has to go by the returned
    // handle and not by time.
    const auto dropped = this->scheduler.Post(this->trace.Mark("dropped"), 2ms);
    this->scheduler.Post(this->trace.Mark("kept"), 2ms);
    this->scheduler.Cancel(dropped);
    this->clock.Pass(10ms);
    EXPECT_EQ(this->trace.Names(), std::vector<std::string>{"kept"});
}

TYPED_TEST(SchedulerContract, AFailingTaskDoesNotKeepTheNextFromRunning) {
    this->scheduler.Post([] { throw std::runtime_error("broken answer"); });
    this->scheduler.Post(this->trace.Mark("next"));
    this->clock.Pass(1ms);
    EXPECT_EQ(this->trace.Names(), std::vector<std::string>{"next"});
}

TYPED_TEST(SchedulerContract, AWorkersTasksRunOneAtATimeInDueOrder) {
    auto worker = this->scheduler.NewWorker("test");
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    auto alone = [&](std::function<void()> mark) {
        return [&, mark = std::move(mark)] {
            // A count above zero on entry means another task of this worker is still inside. The
            // flag stays set once raised.
            overlapped = overlapped || running.fetch_add(1) > 0;
            mark();
            running.fetch_sub(1);
        };
    };
    worker->Post(alone(this->trace.Mark("b")), 3ms);
    worker->Post(alone(this->trace.Mark("a")));
    worker->Post(alone(this->trace.Mark("c")), 3ms);
    const auto dropped = worker->Post(alone(this->trace.Mark("dropped")), 3ms);
    worker->Cancel(dropped);
    // Worker tasks may finish on another thread, so the test waits for three marks, for ten
    // seconds at most.
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (this->trace.Count() < 3 && std::chrono::steady_clock::now() < end) {
        this->clock.Pass(1ms);
    }
    // Leaves the cancelled task time to show up if it were still going to run.
    this->clock.Pass(5ms);
    EXPECT_EQ(this->trace.Names(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(overlapped);
}

TYPED_TEST(SchedulerContract, AnEndedWorkerDropsWhatItHadNotBegun) {
    auto worker = this->scheduler.NewWorker("test");
    worker->Post(this->trace.Mark("never"), 5ms);
    // Ends the worker while its task is still 5 ms away; the time that passes afterwards must not
    // bring it back.
    worker.reset();
    this->clock.Pass(20ms);
    EXPECT_TRUE(this->trace.Names().empty());
}

TEST(GameTimeSchedulerTest, EachTaskRunsAtItsOwnMomentSoChainedDelaysAddUpExactly) {
    GameTimeScheduler scheduler;
    std::vector<SchedulerTime> seen;
    auto worker = scheduler.NewWorker("chain");
    std::function<void()> step = [&] {
        seen.push_back(scheduler.Now());
        if (seen.size() < 4) {
            // Counted from the running task's own moment, not from the 60 s target: 2 s, then 3.5,
            // 5 and 6.5 s, although a single AdvanceTo covers them.
            worker->Post(step, 1500ms);
        }
    };
    worker->Post(step, 2s);
    scheduler.AdvanceTo(60s);
    EXPECT_EQ(seen, (std::vector<SchedulerTime>{2s, 3500ms, 5s, 6500ms}));
    EXPECT_EQ(scheduler.Now(), 60s);
}

TEST(GameTimeSchedulerTest, TheFrameLoopMovesItByTheEnginesRealTime) {
    GameTimeScheduler scheduler;
    // Installed for the whole process while the scheduler is a local, so it has to be taken out
    // again before the test ends.
    platform::Platform::InstallScheduler(&scheduler);
    std::vector<double> seenAt;
    {
        Runtime runtime;
        scheduler.Post([&] { seenAt.push_back(runtime.time().realtimeSinceStartup); }, 100ms);
        runtime.SetTimeScale(3.0f);  // game speed does not move it; frames do
        for (int frame = 0; frame < 10; ++frame) {
            runtime.Step(0.025f);
        }
        // Ten frames of 25 ms, with the time scale of 3 left out.
        EXPECT_EQ(scheduler.Now(), 250ms);
    }
    // A new runtime's time counts from its own start.
    Runtime next;
    // The scheduler goes on from 250 ms to 300 ms, although this runtime's own time starts again
    // at zero.
    next.Step(0.05f);
    EXPECT_EQ(scheduler.Now(), 300ms);
    platform::Platform::InstallScheduler(nullptr);
    ASSERT_EQ(seenAt.size(), 1u);
    EXPECT_NEAR(seenAt.front(), 0.1, 1e-6) << "the fourth frame of 25 ms";
}

}  // namespace
}  // namespace shoal::engine

/*
 * Checks how coroutine routines advance with the frame loop: when each kind of wait ends, how
 * nested routines hand back control, and what ends a routine early. Host supplies the routines and
 * records their progress in its events, while the tests start them through StartRoutine and step
 * the runtime by hand. A routine runs to its first wait inside StartRoutine and moves on only
 * during later steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace shoal::engine {
namespace {

// The routines use the members of this component, so they depend on it staying alive while they
// run.
class Host : public Component {
    SHOAL_COMPONENT(Host)
  public:
    std::vector<std::string> events;
    bool flag = false;

    // Goes through frame, time and condition waits in turn, tagging each event with the frame in
    // which it resumed.
    Routine Waits() {
        events.push_back("begin@" + std::to_string(Time::FrameCount()));
        co_await NextFrame{};
        events.push_back("next@" + std::to_string(Time::FrameCount()));
        co_await WaitSeconds{0.5};
        events.push_back("half@" + std::to_string(Time::FrameCount()));
        co_await WaitUntil{[this] { return flag; }};
        events.push_back("flag@" + std::to_string(Time::FrameCount()));
    }

    Routine Child() {
        co_await WaitSeconds{0.1};
        events.push_back("child done");
    }

    Routine Parent() {
        co_await Child();
        events.push_back("parent resumed");
    }

    // Has no end of its own, so it shows whether something else ended it.
    Routine Forever() {
        for (;;) {
            co_await NextFrame{};
            events.push_back("tick");
        }
    }

    Routine RealTime() {
        co_await WaitRealSeconds{0.3};
        events.push_back("real");
    }

    // Seconds counted one wait at a time, as a play-time counter does.
    Routine CountSeconds(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            co_await WaitSeconds{1.0};
            ++counted;
        }
    }

    // The same seconds in periods of nested routines, each started when the one before ended.
    Routine CountPeriods(int periods, int secondsEach) {
        for (int i = 0; i < periods; ++i) {
            co_await CountSeconds(secondsEach);
        }
    }
    int counted = 0;

    Routine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
};

class RoutineTest : public ::testing::Test {
  protected:
    Runtime runtime;
    // Initialised from the runtime, which therefore has to be declared first.
    Host& host = runtime.CreateObject("host").AddComponent<Host>();

    void StepFrames(int frames, float seconds = 0.1f) {
        for (int i = 0; i < frames; ++i) {
            runtime.Step(seconds);
        }
    }
};

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenFollowsFramesTimeAndConditions) {
    runtime.Step(0.1f);  // frame 1
    RoutineHandle handle = host.StartRoutine(host.Waits());
    EXPECT_EQ(host.events, std::vector<std::string>{"begin@1"});
    StepFrames(1);  // frame 2
    EXPECT_EQ(host.events.back(), "next@2");
    // The half-second wait began in frame 2, so frame 6 is at 0.4 s and frame 7 at 0.5 s.
    StepFrames(4);  // 0.4 s after the wait began: not yet
    EXPECT_EQ(host.events.back(), "next@2");
    StepFrames(1);  // frame 7: 0.5 s
    EXPECT_EQ(host.events.back(), "half@7");
    // The condition is still false through frame 10. Setting the flag takes effect in the next
    // step, frame 11.
    StepFrames(3);
    EXPECT_FALSE(handle.IsDone());
    host.flag = true;
    StepFrames(1);
    EXPECT_EQ(host.events.back(), "flag@11");
    EXPECT_TRUE(handle.IsDone());
}

TEST_F(RoutineTest, GameTimeWaitsFollowTheTimeScaleAndRealTimeWaitsDoNot) {
    runtime.Step(0.1f);
    runtime.SetTimeScale(0.5f);
    host.StartRoutine(host.RealTime());
    RoutineHandle game = host.StartRoutine(host.Child());
    // At scale 0.5 the child's 0.1 s of game time takes two frames, and the 0.3 s real wait takes
    // three, hence the order below.
    StepFrames(3);  // 0.3 s real, 0.15 s game
    EXPECT_EQ(host.events, (std::vector<std::string>{"child done", "real"}));
    EXPECT_TRUE(game.IsDone());
    runtime.SetTimeScale(0.0f);
    RoutineHandle frozen = host.StartRoutine(host.Child());
    StepFrames(10);
    EXPECT_FALSE(frozen.IsDone()) << "no game time passes at time scale 0";
}

struct CountCase {
    const char* name;
    int periods;
    int secondsEach;
};

class RoutineCountTest : public RoutineTest, public ::testing::WithParamInterface<CountCase> {};

// 0.02f is a little under 0.02, so fifty frames fall just short of a second.
TEST_P(RoutineCountTest, ChainedGameTimeWaitsKeepToGameTimeWithinOneFrame) {
    constexpr float frame = 0.02f;
    const int seconds = GetParam().periods * GetParam().secondsEach;
    host.StartRoutine(host.CountPeriods(GetParam().periods, GetParam().secondsEach));
    // Fifty frames of 0.02 s to a second, so 600 seconds take 30000 frames.
    const int exact = seconds * 50;
    int frames = 0;
    // The second condition stops the loop if the waits never finish, so that a failure ends the
    // test instead of hanging it.
    while (host.counted < seconds && frames < exact * 2) {
        runtime.Step(frame);
        ++frames;
    }
    EXPECT_EQ(host.counted, seconds);
    EXPECT_GE(frames, exact);
    // If each wait were counted from the frame that resumed the last one, every second would take
    // 51 frames and 600 waits would run 600 frames late. One extra frame is allowed for the whole
    // chain.
    EXPECT_LE(frames, exact + 1);
}

// Both cases count 600 seconds, once in a single routine and once across 20 nested ones.
INSTANTIATE_TEST_SUITE_P(Counts, RoutineCountTest,
                         ::testing::Values(CountCase{"OneRoutine", 1, 600},
                                           CountCase{"PeriodsOfNestedRoutines", 20, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, AwaitingANestedRoutineResumesAfterItEnds) {
    runtime.Step(0.1f);
    RoutineHandle parent = host.StartRoutine(host.Parent());
    StepFrames(1);
    EXPECT_EQ(host.events, std::vector<std::string>{"child done"});
    // The parent resumes in the frame after the one in which its child ended.
    StepFrames(1);
    EXPECT_EQ(host.events, (std::vector<std::string>{"child done", "parent resumed"}));
    EXPECT_TRUE(parent.IsDone());
}

TEST_F(RoutineTest, StopEndsARoutineAndDestroyingTheOwnerEndsAllOfIt) {
    runtime.Step(0.1f);
    RoutineHandle first = host.StartRoutine(host.Forever());
    RoutineHandle second = host.StartRoutine(host.Forever());
    StepFrames(2);
    // Two routines over two frames give 4 ticks. After one is stopped, the next frame adds a
    // single tick, making 5.
    EXPECT_EQ(host.events.size(), 4u);
    first.Stop();
    EXPECT_TRUE(first.IsDone());
    StepFrames(1);
    EXPECT_EQ(host.events.size(), 5u);
    // The host is gone after the following step, so from there on the test looks only at the
    // handle and the runtime.
    runtime.Destroy(host.gameObject());
    StepFrames(1);
    EXPECT_TRUE(second.IsDone());
    EXPECT_EQ(runtime.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DeactivatingTheObjectEndsItsRoutines) {
    runtime.Step(0.1f);
    RoutineHandle handle = host.StartRoutine(host.Forever());
    host.gameObject().SetActive(false);
    // Ends at once, with no step in between.
    EXPECT_TRUE(handle.IsDone());
    EXPECT_FALSE(host.StartRoutine(host.Forever()).IsValid()) << "no routine on an inactive object";
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
    runtime.Step(0.1f);
    RoutineHandle failing = host.StartRoutine(host.Throws());
    RoutineHandle other = host.StartRoutine(host.Forever());
    // The exception is thrown in the first of these frames, and the second shows the loop still
    // running.
    StepFrames(2);
    EXPECT_TRUE(failing.IsDone());
    EXPECT_FALSE(other.IsDone());
}

}  // namespace
}  // namespace shoal::engine

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace shoal::engine {
namespace {

class Host : public Component {
    SHOAL_COMPONENT(Host)
  public:
    std::vector<std::string> events;
    bool flag = false;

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

    Routine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
};

class RoutineTest : public ::testing::Test {
  protected:
    Runtime runtime;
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
    StepFrames(4);  // 0.4 s after the wait began: not yet
    EXPECT_EQ(host.events.back(), "next@2");
    StepFrames(1);  // frame 7: 0.5 s
    EXPECT_EQ(host.events.back(), "half@7");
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
    StepFrames(3);  // 0.3 s real, 0.15 s game
    EXPECT_EQ(host.events, (std::vector<std::string>{"child done", "real"}));
    EXPECT_TRUE(game.IsDone());
    runtime.SetTimeScale(0.0f);
    RoutineHandle frozen = host.StartRoutine(host.Child());
    StepFrames(10);
    EXPECT_FALSE(frozen.IsDone()) << "no game time passes at time scale 0";
}

TEST_F(RoutineTest, AwaitingANestedRoutineResumesAfterItEnds) {
    runtime.Step(0.1f);
    RoutineHandle parent = host.StartRoutine(host.Parent());
    StepFrames(1);
    EXPECT_EQ(host.events, std::vector<std::string>{"child done"});
    StepFrames(1);
    EXPECT_EQ(host.events, (std::vector<std::string>{"child done", "parent resumed"}));
    EXPECT_TRUE(parent.IsDone());
}

TEST_F(RoutineTest, StopEndsARoutineAndDestroyingTheOwnerEndsAllOfIt) {
    runtime.Step(0.1f);
    RoutineHandle first = host.StartRoutine(host.Forever());
    RoutineHandle second = host.StartRoutine(host.Forever());
    StepFrames(2);
    EXPECT_EQ(host.events.size(), 4u);
    first.Stop();
    EXPECT_TRUE(first.IsDone());
    StepFrames(1);
    EXPECT_EQ(host.events.size(), 5u);
    runtime.Destroy(host.gameObject());
    StepFrames(1);
    EXPECT_TRUE(second.IsDone());
    EXPECT_EQ(runtime.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DeactivatingTheObjectEndsItsRoutines) {
    runtime.Step(0.1f);
    RoutineHandle handle = host.StartRoutine(host.Forever());
    host.gameObject().SetActive(false);
    EXPECT_TRUE(handle.IsDone());
    EXPECT_FALSE(host.StartRoutine(host.Forever()).IsValid()) << "no routine on an inactive object";
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
    runtime.Step(0.1f);
    RoutineHandle failing = host.StartRoutine(host.Throws());
    RoutineHandle other = host.StartRoutine(host.Forever());
    StepFrames(2);
    EXPECT_TRUE(failing.IsDone());
    EXPECT_FALSE(other.IsDone());
}

}  // namespace
}  // namespace shoal::engine

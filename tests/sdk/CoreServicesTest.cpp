/*
 * Exercises the SDK's core services one by one, without the whole start-up: the main-thread
 * dispatcher, ordered disposal, the ads and analytics facades, and the clock and watchdog that
 * call into Java. Dispatcher actions wait in a queue until runtime.Step runs a frame. The two
 * facades accept calls before their real service exists, and recording services show what is
 * handed over at the switch and in which order. The dispatcher and Java fixtures touch state of
 * the whole process, so they reset it in TearDown and one test does not leak into the next.
 */
#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <mutex>
#include <numeric>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/storage/InMemoryPreferenceStore.h"
#include "platform/Platform.h"
#include "sdk/ads/AdsService.h"
#include "sdk/ads/PlaceholderAdsServices.h"
#include "sdk/analytics/AnalyticsEventHandler.h"
#include "sdk/analytics/AnalyticsEvents.h"
#include "sdk/analytics/LazyAnalyticsService.h"
#include "sdk/analytics/StoreOnlyAnalyticsService.h"
#include "sdk/core/AnrWatchdog.h"
#include "sdk/core/Corvane.h"
#include "sdk/core/CorvaneMainThreadDispatcher.h"
#include "sdk/core/LifecycleManager.h"
#include "sdk/core/TimeUtils.h"
#include "support/FakeJavaBridge.h"
#include "support/RecordingLoggerOutput.h"
#include "tests/support/CaseName.h"

namespace shoal::sdk {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class DispatcherTest : public ::testing::Test {
  protected:
    // Fetched on the test's own thread while the runtime member already exists, before a test
    // posts from elsewhere. The dispatcher lives in that runtime as an object that Find can
    // return.
    void SetUp() override { dispatcher = &Corvane::Threading(); }
    // TearDown runs before the members are destroyed, so the process state is reset while the
    // runtime is still there.
    void TearDown() override { Corvane::ResetProcessState(); }

    engine::Runtime runtime;
    CorvaneMainThreadDispatcher* dispatcher = nullptr;
};

TEST_F(DispatcherTest, AnActionFromAnotherThreadRunsInTheNextFrameOnTheMainThread) {
    std::thread::id ranOn;
    std::thread([&] {
        dispatcher->ExecuteOnMainThread([&] { ranOn = std::this_thread::get_id(); });
    }).join();
    // A default thread id stands for no thread, so this shows that the action was queued and not
    // run by the caller. The join above makes the plain read sound.
    EXPECT_EQ(ranOn, std::thread::id());
    runtime.Step(kFrame);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(&Corvane::Threading(), dispatcher);
    EXPECT_NE(runtime.Find("Corvane-MainThreadDispatcher"), nullptr);
}

TEST_F(DispatcherTest, ADelayCountsRealTimeAlsoWhileTheGameIsFrozen) {
    runtime.SetTimeScale(0.0f);
    bool ran = false;
    dispatcher->ExecuteOnMainThread([&] { ran = true; }, 2.0f);
    // 110 frames of 1/60 s are about 1.83 s, short of the 2 s delay; the 15 more below make about
    // 2.08 s. A time scale of 0 stops game time, so the delay has to be counted in unscaled time.
    for (int frame = 0; frame < 110; ++frame) {
        runtime.Step(kFrame);
    }
    EXPECT_FALSE(ran);
    for (int frame = 0; frame < 15; ++frame) {
        runtime.Step(kFrame);
    }
    EXPECT_TRUE(ran);
}

TEST_F(DispatcherTest, ActionsQueuedWhileDrainingRunInTheSameFrame) {
    std::vector<int> order;
    dispatcher->ExecuteOnMainThread([&] {
        order.push_back(1);
        // Queued while the frame is draining, and still run by it: the drain goes on until nothing
        // is left. An action that kept queuing itself without a delay would therefore hold the
        // frame for good.
        dispatcher->ExecuteOnMainThread([&] { order.push_back(2); });
    });
    runtime.Step(kFrame);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(DispatcherTest, AThrowingAsyncActionFaultsItsTask) {
    auto task = dispatcher->ExecuteOnMainThreadAsync([] { throw std::runtime_error("boom"); });
    auto fine = dispatcher->ExecuteOnMainThreadAsync([] {});
    // Step itself does not throw. The exception is kept in the first task's future, and the action
    // queued after it still runs.
    runtime.Step(kFrame);
    // Checked before get, which would block on an unfinished task, and block for good here, since
    // this thread is the one that runs the frames.
    ASSERT_EQ(task.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_THROW(task.get(), std::runtime_error);
    EXPECT_NO_THROW(fine.get());
}

TEST_F(DispatcherTest, ARoutineHandedOverRunsOnTheDispatcher) {
    int frames = 0;
    // The lambda captures nothing and takes the counter as a parameter. The coroutine keeps its
    // parameters, while captures would live in the temporary lambda and be gone when the routine
    // resumes in a later frame.
    dispatcher->ExecuteOnMainThread([](int& counter) -> engine::Routine {
        for (int i = 0; i < 3; ++i) {
            ++counter;
            co_await engine::NextFrame{};
        }
    }(frames));
    // The routine needs three frames; the spare ones show that it ends and does not count on.
    for (int i = 0; i < 5; ++i) {
        runtime.Step(kFrame);
    }
    EXPECT_EQ(frames, 3);
}

TEST_F(DispatcherTest, PostsFromOtherThreadsWhileTheDispatcherGoesAwayAreRunOrDropped) {
    // Each poster goes on until a post is refused: the dispatcher is gone by then. They post
    // slower than a frame drains, or the frame, which runs what arrives while it drains, would
    // never end.
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t) {
        posters.emplace_back([] {
            while (CorvaneMainThreadDispatcher::Post([] {})) {
                std::this_thread::sleep_for(std::chrono::microseconds(20));
            }
        });
    }
    // These frames let posting and draining overlap for a while before the shutdown cuts in.
    for (int frame = 0; frame < 20; ++frame) {
        runtime.Step(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The dispatcher goes while the posts go on; none may touch it once it is destroyed.
    runtime.Shutdown();
    for (auto& poster : posters) {
        poster.join();
    }
    // Still null after posts were refused: a late Post does not bring a new dispatcher to life.
    EXPECT_EQ(CorvaneMainThreadDispatcher::Current(), nullptr);
}

// Notes its id before it may throw, so a disposal that fails is seen in the order as well. The
// vector is held by reference and has to outlive the object.
class RecordingDisposable final : public IDisposable {
  public:
    RecordingDisposable(std::vector<int>& order, int id, bool fails)
        : _order(order), _id(id), _fails(fails) {}
    void Dispose() override {
        _order.push_back(_id);
        if (_fails) {
            throw std::runtime_error("cannot release");
        }
    }

  private:
    std::vector<int>& _order;
    int _id;
    bool _fails;
};

TEST(LifecycleManager, DisposesInOrderOnceAndStopsAtAFailure) {
    std::vector<int> order;
    LifecycleManager manager;
    manager.AddDisposable(std::make_shared<RecordingDisposable>(order, 1, false));
    manager.AddDisposable(std::make_shared<RecordingDisposable>(order, 2, false));
    manager.Dispose();
    // The second call adds nothing to the order, so what has been disposed is not disposed again.
    manager.Dispose();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));

    order.clear();
    manager.AddDisposable(std::make_shared<RecordingDisposable>(order, 3, true));
    manager.AddDisposable(std::make_shared<RecordingDisposable>(order, 4, false));
    // The exception reaches the caller and the walk stops there: 3 is noted, 4 is not reached.
    EXPECT_THROW(manager.Dispose(), std::runtime_error);
    EXPECT_EQ(order, (std::vector<int>{3}));
}

// An ads stack that is ready at once and answers shows with success inside the call. Banner and
// mrec calls are noted, so a test can see exactly what the facade passes on.
class RecordingAds final : public IAdsService {
  public:
    std::vector<std::string> calls;
    void ShowBanner() override { calls.push_back("ShowBanner"); }
    void HideBanner() override { calls.push_back("HideBanner"); }
    void ShowMrec() override { calls.push_back("ShowMrec"); }
    void HideMrec() override { calls.push_back("HideMrec"); }
    void ShowInterstitial(const std::string&, ShowCallback action,
                          std::optional<LevelContext>) override {
        action(true);
    }
    bool IsInterstitialReady() override { return true; }
    bool IsInterstitialReadyForShow() override { return true; }
    void ShowRewardedAd(const std::string&, ShowCallback action,
                        std::optional<LevelContext>) override {
        action(true);
    }
    bool IsRewardedAdReady() override { return true; }
};

class AdsFacade : public ::testing::Test {
  protected:
    engine::InMemoryPreferenceStore prefs;
};

TEST_F(AdsFacade, BeforeTheStackNothingIsReadyAndShowsFailAtOnce) {
    AdsService ads(prefs);
    std::vector<bool> results;
    // The callback is called before ShowInterstitial returns, so the results can be read without
    // running a frame. A caller is told false and not left waiting for a stack that may come
    // later.
    ads.ShowInterstitial("interstitial-id", [&](bool shown) { results.push_back(shown); });
    ads.ShowRewardedAd("rewarded-id", [&](bool shown) { results.push_back(shown); });
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
    EXPECT_FALSE(ads.IsRewardedAdReady());
    EXPECT_FALSE(ads.IsInterstitialReadyForShow());
    EXPECT_FALSE(ads.IsInitialized());
}

TEST_F(AdsFacade, ABannerAskedForEarlyShowsWhenTheStackArrives) {
    AdsService ads(prefs);
    // The facade remembers the last wish for each kind of ad, not the calls. The mrec was shown
    // and hidden again before the stack came, so just the banner is passed on and no HideMrec
    // follows.
    ads.ShowBanner();
    ads.ShowMrec();
    ads.HideMrec();
    auto real = std::make_shared<RecordingAds>();
    ads.ReplaceService(real);
    EXPECT_EQ(real->calls, std::vector<std::string>{"ShowBanner"});
    EXPECT_TRUE(ads.IsInitialized());
    EXPECT_TRUE(ads.IsRewardedAdReady());
}

TEST_F(AdsFacade, SwitchingAdsOffHidesThemPersistsAndSurvivesARestart) {
    AdsService ads(prefs);
    auto real = std::make_shared<RecordingAds>();
    ads.ReplaceService(real);
    // Both kinds are hidden even though neither had been asked for, so the facade does not depend
    // on knowing what is on screen.
    ads.DisableAdsService();
    EXPECT_EQ(real->calls, (std::vector<std::string>{"HideBanner", "HideMrec"}));
    EXPECT_EQ(prefs.GetInt("CorvaneAdsDisabled"), 1);

    // A second facade on the same preferences plays the part of the next launch. It counts as
    // initialized while disabled, so code that waits for the ads is not held up.
    AdsService restarted(prefs);
    EXPECT_TRUE(restarted.IsPermanentlyDisabled());
    EXPECT_TRUE(restarted.IsInitialized());
    // RecordingAds reports ready, so the false below shows that a stack offered while ads are off
    // is not used.
    restarted.ReplaceService(std::make_shared<RecordingAds>());
    EXPECT_FALSE(restarted.IsRewardedAdReady());

    // Switching on removes the key instead of storing 0, and a stack offered from then on is used
    // again.
    restarted.EnableAdsService();
    EXPECT_FALSE(prefs.HasKey("CorvaneAdsDisabled"));
    restarted.ReplaceService(std::make_shared<RecordingAds>());
    EXPECT_TRUE(restarted.IsRewardedAdReady());
}

// Handlers and events go into one log, so their relative order can be compared. typeid(*event)
// gives the type of the actual event, not of the interface.
class RecordingAnalytics final : public IAnalyticsService {
  public:
    std::vector<std::string> log;
    std::string AdjustAdId() const override { return "adid"; }
    void RegisterEventHandler(std::shared_ptr<IAnalyticsEventHandler> handler) override {
        log.push_back(std::string("handler:") + handler->EventType().name());
    }
    void TrackEvent(std::shared_ptr<const IAnalyticsEvent> event,
                    std::shared_ptr<IAnalyticsEvent::IExtender>) override {
        log.push_back(std::string("event:") + typeid(*event).name());
    }
};

class GameStartHandler final : public AnalyticsEventHandler<GameStartEvent> {};

TEST(LazyAnalyticsService, ReplaysHandlersFirstThenEventsInArrivalOrder) {
    LazyAnalyticsService analytics;
    analytics.TrackEvent(std::make_shared<FirstGameStartEvent>());
    analytics.RegisterEventHandler(std::make_shared<GameStartHandler>());
    analytics.TrackEvent(std::make_shared<GameStartEvent>(1));
    // Until the real service is in place there is no id to give, and the answer is empty text.
    EXPECT_EQ(analytics.AdjustAdId(), "");

    auto real = std::make_shared<RecordingAnalytics>();
    analytics.Initialize(real);
    analytics.TrackEvent(std::make_shared<GameStartEvent>(2));

    // The handler comes first although an event was raised before it; an event replayed ahead of
    // its handler could go unhandled. The second GameStartEvent was raised after Initialize and
    // follows the replayed ones.
    const std::vector<std::string> expected{
        std::string("handler:") + typeid(GameStartEvent).name(),
        std::string("event:") + typeid(FirstGameStartEvent).name(),
        std::string("event:") + typeid(GameStartEvent).name(),
        std::string("event:") + typeid(GameStartEvent).name()};
    EXPECT_EQ(real->log, expected);
    EXPECT_EQ(analytics.AdjustAdId(), "adid");
}

// The members are const, so an event can be read on another thread than the one that raised it
// without a lock.
class NumberedEvent final : public IAnalyticsEvent {
  public:
    NumberedEvent(int thread, int sequence) : Thread(thread), Sequence(sequence) {}
    const int Thread;
    const int Sequence;
};

class NumberedHandler final : public AnalyticsEventHandler<NumberedEvent> {};

// The real service of the switch test: it holds the switch open for a while (its handler
// registration is slow), and records each event with the thread and number it carries.
class SlowToRegisterService final : public IAnalyticsService {
  public:
    std::string AdjustAdId() const override { return {}; }
    void RegisterEventHandler(std::shared_ptr<IAnalyticsEventHandler>) override {
        // Set before the pause: the producers wait for this flag, and they have to resume while
        // the switch is still under way.
        switching = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    void TrackEvent(std::shared_ptr<const IAnalyticsEvent> event,
                    std::shared_ptr<IAnalyticsEvent::IExtender>) override {
        // The reference form of dynamic_cast throws for another event type instead of giving null,
        // so an unexpected event cannot be counted.
        const auto& numbered = dynamic_cast<const NumberedEvent&>(*event);
        // A replay that takes its time, as a real service's dispatch does.
        std::this_thread::sleep_for(std::chrono::microseconds(1));
        // After the switch, producers may call this from several threads at once. The pause above
        // stays outside the lock so they are not lined up behind it.
        std::lock_guard lock(mutex);
        received[numbered.Thread].push_back(numbered.Sequence);
    }
    std::atomic<bool> switching{false};
    std::mutex mutex;
    std::map<int, std::vector<int>> received;
};

TEST(LazyAnalyticsService, LosesAndReordersNoEventRaisedOnOtherThreadsDuringTheSwitch) {
    LazyAnalyticsService analytics;
    // The test needs this handler: Initialize registers it with the real service, and that call is
    // what sets switching. Without it the producers would spin for good at their halfway point.
    analytics.RegisterEventHandler(std::make_shared<NumberedHandler>());
    constexpr int kThreads = 4;
    constexpr int kPerThread = 4000;
    auto real = std::make_shared<SlowToRegisterService>();
    std::atomic<int> halfway{0};
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        producers.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                if (i == kPerThread / 2) {
                    // The first half goes into the buffer; the second half is raised while the
                    // switch is held open, and after it.
                    ++halfway;
                    while (!real->switching) {
                        std::this_thread::yield();
                    }
                }
                analytics.TrackEvent(std::make_shared<NumberedEvent>(t, i));
                if (i >= kPerThread / 2) {
                    // Paced, so the second half outlasts the hold and overlaps the replay.
                    std::this_thread::sleep_for(std::chrono::microseconds(20));
                }
            }
        });
    }
    // The switch begins once all four threads have buffered their first 2000 events, 8000 in all,
    // so there is a long replay for new events to collide with.
    while (halfway < kThreads) {
        std::this_thread::yield();
    }
    analytics.Initialize(real);
    // The joins also make it sound to read received below without the mutex.
    for (auto& producer : producers) {
        producer.join();
    }

    // Each thread must show 0 to 3999 in order. A lost event shortens the list, a repeated one
    // lengthens it, and an overtaken one changes the sequence. The order between threads is left
    // open.
    std::vector<int> expected(kPerThread);
    std::iota(expected.begin(), expected.end(), 0);
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(real->received[t], expected) << "thread " << t;
    }
}

class JavaSideTest : public ::testing::Test {
  protected:
    // The platform gets a plain pointer to the bridge, which the fixture owns, so TearDown has to
    // clear it before the members are destroyed.
    void SetUp() override {
        platform::Platform::Install({.java = &java});
        Corvane::Logger().AddOutput(log);
    }
    void TearDown() override {
        platform::Platform::Clear();
        Corvane::ResetProcessState();
    }

    testing::FakeJavaBridge java;
    std::shared_ptr<testing::RecordingLoggerOutput> log =
        std::make_shared<testing::RecordingLoggerOutput>();
};

TEST_F(JavaSideTest, TheProcessClockReadsTheJavaMilliseconds) {
    // Java counts in milliseconds and the clock in seconds: 4371 becomes 4.371.
    java.Define("com.ostrel.corvane.Utils").methods["getMillisecondsSinceProcessStarted"] =
        [](const auto&) { return platform::JavaValue(std::int64_t{4371}); };
    EXPECT_FLOAT_EQ(TimeUtils::GetSecondsSinceProcessStarted(), 4.371f);
}

// No Java class is defined here, so the call into Java cannot succeed and the clock falls back to
// zero.
TEST_F(JavaSideTest, WithoutTheJavaClockEveryReadIsZeroAndLogsOnce) {
    EXPECT_EQ(TimeUtils::GetSecondsSinceProcessStarted(), 0.0f);
    EXPECT_EQ(TimeUtils::GetSecondsSinceProcessStarted(), 0.0f);
    // Two is the total over both reads; the size is checked first so that an unrelated line is
    // noticed as well.
    ASSERT_EQ(log->lines.size(), 2u);
    for (const auto& line : log->lines) {
        EXPECT_EQ(line.level, "error");
        EXPECT_TRUE(line.message.starts_with("[TimeUtils] GetProcessStartTime ")) << line.message;
    }
}

struct WatchdogCase {
    bool stallReported;
    int anrErrors;
};

class WatchdogStart : public JavaSideTest, public ::testing::WithParamInterface<WatchdogCase> {};

TEST_P(WatchdogStart, ArmsTheJavaWatchdogAndReportsAnEarlierStallOnce) {
    auto& watchdog = java.Define("corvane.AnrWatchdog");
    // The Java method returns whether a stall was reported earlier, and the case decides the
    // answer.
    watchdog.methods["initialize"] = [&](const auto&) {
        return platform::JavaValue(GetParam().stallReported);
    };
    java.Define("com.ostrel.corvane.Utils").methods["getMillisecondsSinceProcessStarted"] =
        [](const auto&) { return platform::JavaValue(std::int64_t{12500}); };

    AnrWatchdog::Initialize(9999);

    ASSERT_EQ(watchdog.calls.size(), 1u);
    // std::get throws if another type is stored, so this checks that the timeout was passed as a
    // 32-bit integer as well as its value.
    EXPECT_EQ(std::get<std::int32_t>(watchdog.calls[0].second.at(0)), 9999);
    EXPECT_TRUE(log->Contains("info", "[Watchdog] ANR Watchdog timeout [9999]"));
    EXPECT_TRUE(log->Contains("info", "[Corvane] ANR Watchdog initialized @ 12.50s"));
    // The whole line has to match, level included. The count catches a second report of the same
    // stall, which a check for presence would miss.
    const auto anr = std::count(log->lines.begin(), log->lines.end(),
                                testing::LoggedLine{"error", "[Watchdog] ANR Detected"});
    EXPECT_EQ(anr, GetParam().anrErrors);
    // 12500 ms appear with two decimals, as "12.50", here without the "s" that the log line adds.
    EXPECT_EQ(log->customKeys.back(),
              std::make_pair(std::string("ANR Watchdog"), std::string("12.50")));
}

// false is a start after a normal run and expects no ANR line; true expects one.
INSTANTIATE_TEST_SUITE_P(Stalls, WatchdogStart,
                         ::testing::Values(WatchdogCase{false, 0}, WatchdogCase{true, 1}),
                         [](const auto& info) {
                             return std::string(info.param.stallReported ? "StallBefore"
                                                                         : "NoStallBefore");
                         });

TEST_F(JavaSideTest, AMissingWatchdogClassIsLoggedAndStartUpGoesOn) {
    // The class is not defined in the fake bridge, so the call fails; the failure has to end as a
    // log line and not reach the caller.
    EXPECT_NO_THROW(AnrWatchdog::Initialize(100));
    EXPECT_TRUE(log->Contains("error", "[Watchdog] ANR Watchdog initialization failure"));
}

}  // namespace
}  // namespace shoal::sdk

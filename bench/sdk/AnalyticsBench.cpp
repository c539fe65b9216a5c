// Analytics throughput, each beside a baseline in the same run:
// - events tracked per second from 1, 4 and 16 threads (the baseline: one mutex-guarded vector
//   that every event is pushed onto);
// - events dispatched per second on the main thread with all four sinks recording, in bursts of
//   1,000 events per frame, until every sink has received every event; only the frames' own time
//   counts, not the waits for Adjust's answers between them (the baseline: one JSON line written
//   to a file per event, synchronously). The main row sends the backend's events down the chain
//   the game ships: the native Java bridge, the event sender and the SQLite outbox in a temp
//   folder, with the backend away (so the outbox fills as on a long offline spell); the second
//   row has the test's fake bridge in its place, forgetting each burst's calls.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "android/JavaNativesConfig.h"
#include "android/ShoalJavaNatives.h"
#include "android/SqliteEventOutbox.h"
#include "engine/core/Log.h"
#include "engine/java/NativeJavaBridge.h"
#include "platform/Vendors.h"
#include "sdk/analytics/AnalyticsDebugLog.h"
#include "sdk/analytics/AnalyticsEventHandler.h"
#include "sdk/analytics/AnalyticsEvents.h"
#include "sdk/analytics/FirebaseEventBuilder.h"
#include "sdk/backend/Vellora.h"
#include "support/SdkHarness.h"

namespace {

using namespace shoal;
using Clock = std::chrono::steady_clock;

class BenchEvent final : public sdk::IAnalyticsEvent {
  public:
    explicit BenchEvent(int value) : Value(value) {}
    const int Value;
};

// Every sink does what a typical handler does there.
class FourSinkHandler final : public sdk::AnalyticsEventHandler<BenchEvent>,
                              public sdk::IDebugEventHandler<BenchEvent>,
                              public sdk::IFirebaseEventHandler<BenchEvent>,
                              public sdk::IVelloraEventHandler<BenchEvent>,
                              public sdk::IAdjustEventHandler<BenchEvent> {
  public:
    void TrackDebugEvent(const BenchEvent& event, const sdk::AnalyticsContext&) override {
        sdk::WriteAnalyticsDebugLine(fmt::format("BenchEvent Value:{}", event.Value));
    }
    void TrackFirebaseEvent(const BenchEvent& event, const sdk::AnalyticsContext& context,
                            sdk::IAnalyticsEvent::IExtender* extender) override {
        sdk::FirebaseEventBuilder::Handle("bench_event", extender)
            .WithGameContext(context.Game)
            .WithSessionContext(context.Session)
            .AddParameter("value", event.Value)
            .LogEvent();
    }
    void TrackVelloraEvent(const BenchEvent&, const sdk::AnalyticsContext&) override {
        sdk::Vellora::SendEvent("bench_event", "");
    }
    void TrackAdjustEvent(const BenchEvent&, const sdk::AnalyticsContext&) override {
        platform::Vendors::Adjust().TrackEvent("bench");
        ++adjustReceived;
    }

    // The last sink of every event: the main thread only.
    int adjustReceived = 0;
};

double Seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

template <class Track>
double TrackedPerSecond(int threads, int perThread, Track track) {
    std::vector<std::thread> producers;
    const auto start = Clock::now();
    for (int t = 0; t < threads; ++t) {
        producers.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i) {
                track(t * perThread + i);
            }
        });
    }
    for (auto& producer : producers) {
        producer.join();
    }
    return threads * static_cast<double>(perThread) / Seconds(Clock::now() - start);
}

// The process's resident memory, in MiB.
double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

struct Dispatch {
    double perSecond = 0.0;
    double medianMicrosecondsPerEvent = 0.0;
    double memoryGrowthMiB = 0.0;
};

// Bursts of events tracked, then stepped until every sink has them all. `afterBurst` runs
// between bursts, outside the timing.
template <class AfterBurst>
Dispatch DispatchBursts(sdk::testing::SdkHarness& sdk, FourSinkHandler& handler, int bursts,
                        AfterBurst afterBurst) {
    constexpr int kBurst = 1000;
    constexpr int kWarmUpBursts = 10;
    Clock::duration inFrames{};
    std::vector<double> perEvent;
    double memoryAfterFirst = 0.0;
    for (int burst = 0; burst < bursts; ++burst) {
        for (int i = 0; i < kBurst; ++i) {
            sdk::Corvane::Analytics().TrackEvent(std::make_shared<BenchEvent>(burst * kBurst + i));
        }
        const int target = handler.adjustReceived + kBurst;
        Clock::duration burstTime{};
        while (handler.adjustReceived < target) {
            const auto frameStart = Clock::now();
            sdk.Step();
            burstTime += Clock::now() - frameStart;
            if (handler.adjustReceived < target) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        }
        afterBurst();
        // The first bursts grow the heap and the files: what a long session no longer pays.
        if (burst < kWarmUpBursts) {
            memoryAfterFirst = ResidentMiB();
            continue;
        }
        inFrames += burstTime;
        perEvent.push_back(Seconds(burstTime) * 1e6 / kBurst);
    }
    std::sort(perEvent.begin(), perEvent.end());
    return {kBurst * static_cast<double>(bursts - kWarmUpBursts) / Seconds(inFrames),
            perEvent[perEvent.size() / 2], ResidentMiB() - memoryAfterFirst};
}

// The SDK started on `sdk`, with the four-sink handler registered; nullptr when it did not start.
std::shared_ptr<FourSinkHandler> StartSdk(sdk::testing::SdkHarness& sdk) {
    sdk.vendorSettings.keepRecordsInMemory = false;
    sdk.web.Respond(sdk::testing::SdkHarness::ConfigUrl,
                    engine::net::testing::FakeWebRequests::Ok(sdk::testing::ConfigDocument("v1")));
    sdk.Start();
    if (!sdk.StepUntil([] { return sdk::Corvane::Initialized(); }, 5000) ||
        !sdk.StepUntil([] { return sdk::FirebaseEventBuilder::FirebaseReady(); })) {
        return nullptr;
    }
    auto handler = std::make_shared<FourSinkHandler>();
    sdk::Corvane::Analytics().RegisterEventHandler(handler);
    sdk::Vellora::Static().debugDevice = true;
    return handler;
}

void Row(const std::string& what, double measured, double baseline, const std::string& goal) {
    std::printf("%-46s %14.0f %14.0f %8.2fx  %s\n", what.c_str(), measured, baseline,
                measured / baseline, goal.c_str());
}

}  // namespace

int main() {
    engine::Log::SetConsoleLevel(engine::LogType::Error);
    constexpr int kBursts = 100;
    constexpr double kGoalPerSecond = 200000.0;
    constexpr double kGoalMicroseconds = 3.0;

    // Dispatch first, while the heap is fresh: the tracking rows below leave millions of freed
    // blocks behind them.
    Dispatch production;
    std::uint64_t waiting = 0;
    {
        sdk::testing::SdkHarness sdk;
        android::JavaNativesConfig config;
        config.dataFolder = sdk.dataFolder;
        config.outbox = android::SqliteEventOutbox::InDataFolder(sdk.dataFolder);
        config.backendUrl = "http://127.0.0.1:9";  // away: the sender backs off, the outbox fills
        config.bearerToken = "bench-token";
        engine::java::NativeJavaBridge bridge;
        android::RegisterShoalJavaNatives(bridge, config, sdk.web);
        sdk.javaInUse = &bridge;
        const auto handler = StartSdk(sdk);
        if (!handler) {
            std::fprintf(stderr, "the SDK did not start\n");
            return 1;
        }
        production = DispatchBursts(sdk, *handler, kBursts, [] {});
        waiting = config.outbox->Count();
        sdk.vendors->recorder().Flush();
        sdk.runtime.reset();
    }
    // The outbox's own share: Add alone, on a fresh file.
    double addMicroseconds = 0.0;
    {
        shoal::testing::TempFolder folder;
        android::SqliteEventOutbox outbox(folder.Path() / "outbox.sqlite3");
        engine::net::BackendEvent event;
        event.eventName = "bench_event";
        event.gameId = "shoal-dev";
        event.deviceId = "device-0001";
        constexpr int kAdds = 100000;
        const auto start = Clock::now();
        for (int i = 0; i < kAdds; ++i) {
            event.eventId = "00000000-0000-4000-8000-" + std::to_string(100000000000 + i);
            outbox.Add(event);
        }
        addMicroseconds = Seconds(Clock::now() - start) * 1e6 / kAdds;
    }
    Dispatch fake;
    sdk::testing::SdkHarness sdk;
    const auto handler = StartSdk(sdk);
    if (!handler) {
        std::fprintf(stderr, "the SDK did not start\n");
        return 1;
    }
    fake = DispatchBursts(sdk, *handler, kBursts, [&] { sdk.vellora->calls.clear(); });
    sdk.vendors->recorder().Flush();
    const int kBurst = 1000;

    const auto path = sdk.dataFolder / "baseline.jsonl";
    std::FILE* file = std::fopen(path.c_str(), "w");
    const auto baselineStart = Clock::now();
    for (int i = 0; i < kBurst * kBursts; ++i) {
        const std::string line =
            nlohmann::json{{"name", "bench_event"}, {"value", i}}.dump() + "\n";
        std::fwrite(line.data(), 1, line.size(), file);
        std::fflush(file);
    }
    const double written = kBurst * kBursts / Seconds(Clock::now() - baselineStart);
    std::fclose(file);

    std::printf("%-46s %14s %14s %9s  %s\n", "events per second", "analytics", "baseline", "ratio",
                "goal");
    Row("dispatched, four sinks, shipped outbox", production.perSecond, written,
        production.perSecond >= kGoalPerSecond ? ">= 200,000: met" : ">= 200,000: NOT met");
    Row("dispatched, four sinks, fake Java bridge", fake.perSecond, written, ">= 200,000");
    constexpr int kTotal = 1 << 20;
    for (const int threads : {1, 4, 16}) {
        const double tracked = TrackedPerSecond(threads, kTotal / threads, [](int value) {
            sdk::Corvane::Analytics().TrackEvent(std::make_shared<BenchEvent>(value));
        });
        sdk.Step();  // hands the whole burst to the sinks; not timed here
        std::mutex mutex;
        std::vector<std::shared_ptr<const sdk::IAnalyticsEvent>> events;
        events.reserve(kTotal);
        const double baseline = TrackedPerSecond(threads, kTotal / threads, [&](int value) {
            auto event = std::make_shared<BenchEvent>(value);
            std::lock_guard lock(mutex);
            events.push_back(std::move(event));
        });
        Row(fmt::format("tracked from {} thread{}", threads, threads == 1 ? "" : "s"), tracked,
            baseline, threads == 16 ? ">= 1,000,000" : "");
    }

    std::printf("\n%-46s %16s %18s  %s\n", "main thread per event", "median us",
                "memory growth MiB", "goal");
    std::printf("%-46s %16.2f %18.1f  %s\n", "shipped outbox (backend away)",
                production.medianMicrosecondsPerEvent, production.memoryGrowthMiB,
                production.medianMicrosecondsPerEvent <= kGoalMicroseconds ? "<= 3 us: met"
                                                                           : "<= 3 us: NOT met");
    std::printf("%-46s %16.2f %18.1f\n", "fake Java bridge", fake.medianMicrosecondsPerEvent,
                fake.memoryGrowthMiB);
    std::printf("%-46s %16.2f\n", "SqliteEventOutbox::Add alone (mean)", addMicroseconds);
    std::printf("events waiting in the outbox at the end: %llu of %d\n",
                static_cast<unsigned long long>(waiting), kBurst * kBursts);
    return 0;
}

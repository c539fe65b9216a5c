// Analytics throughput, each beside a baseline in the same run:
// - events tracked per second from 1, 4 and 16 threads (the baseline: one mutex-guarded vector
//   that every event is pushed onto);
// - events dispatched per second on the main thread with all four sinks recording, in bursts of
//   1,000 events per frame, until every sink has received every event; only the frames' own time
//   counts, not the waits for Adjust's answers between them (the baseline: one JSON line written
//   to a file per event, synchronously).
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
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

void Row(const std::string& what, double measured, double baseline, const std::string& goal) {
    std::printf("%-46s %14.0f %14.0f %8.2fx  %s\n", what.c_str(), measured, baseline,
                measured / baseline, goal.c_str());
}

}  // namespace

int main() {
    engine::Log::SetConsoleLevel(engine::LogType::Error);
    sdk::testing::SdkHarness sdk;
    sdk.vendorSettings.keepRecordsInMemory = false;
    sdk.web.Respond(sdk::testing::SdkHarness::ConfigUrl,
                    engine::net::testing::FakeWebRequests::Ok(sdk::testing::ConfigDocument("v1")));
    sdk.Start();
    if (sdk.StepUntilInitialized() < 0 ||
        !sdk.StepUntil([] { return sdk::FirebaseEventBuilder::FirebaseReady(); })) {
        std::fprintf(stderr, "the SDK did not start\n");
        return 1;
    }
    const auto handler = std::make_shared<FourSinkHandler>();
    sdk::Corvane::Analytics().RegisterEventHandler(handler);
    sdk::Vellora::Static().debugDevice = true;

    // Dispatch first, while the heap is fresh: the tracking rows below leave millions of freed
    // blocks behind them.
    constexpr int kBurst = 1000;
    constexpr int kBursts = 100;
    Clock::duration inFrames{};
    for (int burst = 0; burst < kBursts; ++burst) {
        for (int i = 0; i < kBurst; ++i) {
            sdk::Corvane::Analytics().TrackEvent(std::make_shared<BenchEvent>(burst * kBurst + i));
        }
        const int target = (burst + 1) * kBurst;
        while (handler->adjustReceived < target) {
            const auto frameStart = Clock::now();
            sdk.Step();
            inFrames += Clock::now() - frameStart;
            if (handler->adjustReceived < target) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        }
    }
    const double dispatched = kBurst * kBursts / Seconds(inFrames);
    sdk.vendors->recorder().Flush();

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
    Row("dispatched on the main thread, four sinks", dispatched, written, ">= 200,000");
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

    return 0;
}

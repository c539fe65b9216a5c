// Time from process start to Corvane.Initialized against a local development backend, on a
// first start (no cached configuration) and a second one (cached), with the frame loop at 60 fps
// and uncapped. Each run is a fresh SDK process state in this process; "process start" is the
// moment that run's engine runtime is created, plus the process clock the SDK itself logs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "android/ShoalJavaNatives.h"
#include "android/SqliteEventOutbox.h"
#include "backend/BackendServer.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Schedulers.h"
#include "engine/java/NativeJavaBridge.h"
#include "engine/net/CurlWebRequests.h"
#include "engine/storage/InMemoryPreferenceStore.h"
#include "platform/Platform.h"
#include "sdk/backend/BackendSettings.h"
#include "sdk/core/Corvane.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace shoal;

// Answers the SDK's questions about the device with fixed values, so runs differ only in what is
// being measured. The settings text is read from disk once, in the constructor, which StartOnce
// calls before its clock starts; LoadTextResource then answers from memory.
class BenchApplication final : public platform::IApplication {
  public:
    explicit BenchApplication(std::string dataPath) : dataPath_(std::move(dataPath)) {
        // If the file can't be opened, settings_ ends up empty, and LoadTextResource still returns
        // a string for that name rather than nullopt.
        std::ifstream file(SHOAL_CONTENT_DIR "/resources/CorvaneSettings.json");
        std::stringstream text;
        text << file.rdbuf();
        settings_ = text.str();
    }
    std::string Version() const override { return "1.0.0"; }
    std::string DeviceModel() const override { return "bench"; }
    std::string OperatingSystem() const override { return "Linux"; }
    std::string DeviceUniqueIdentifier() const override { return "bench-device"; }
    std::string SystemLanguage() const override { return "English"; }
    std::string PersistentDataPath() const override { return dataPath_; }
    std::optional<std::string> LoadTextResource(const std::string& name) const override {
        if (name == "CorvaneSettings") {
            return settings_;
        }
        return std::nullopt;
    }
    bool OpenUrl(const std::string&) override { return false; }

  private:
    std::string dataPath_;
    std::string settings_;
};

// Notes how long the configuration request took, from send to the first poll that sees it done.
class TimedWebRequests final : public platform::IWebRequests {
  public:
    // Holds a reference only, so the wrapped object must outlive this one.
    explicit TimedWebRequests(platform::IWebRequests& inner) : inner_(inner) {}

    // The inner request is sent before the TimedOperation is constructed, so sent_ is stamped once
    // Send has returned. The operation keeps a reference to this wrapper and must not outlive it.
    std::shared_ptr<platform::IWebOperation> Send(platform::WebRequest request) override {
        auto operation = std::make_shared<TimedOperation>(inner_.Send(std::move(request)), *this);
        return operation;
    }
    double LastMilliseconds() const { return lastMs_; }

  private:
    class TimedOperation final : public platform::IWebOperation {
      public:
        TimedOperation(std::shared_ptr<platform::IWebOperation> inner, TimedWebRequests& owner)
            : inner_(std::move(inner)), owner_(owner), sent_(Clock::now()) {}
        // The end time is taken at the first poll that finds the request done, so the figure
        // includes the wait for that poll: polled once per frame at 60 fps, it can read up to
        // about 17 ms high.
        bool IsDone() const override {
            const bool done = inner_->IsDone();
            if (done && !reported_) {
                reported_ = true;
                owner_.lastMs_ =
                    std::chrono::duration<double, std::milli>(Clock::now() - sent_).count();
            }
            return done;
        }
        const platform::WebResponse& Response() const override { return inner_->Response(); }
        // Waiting records nothing by itself; a time is noted only when IsDone is called
        // afterwards.
        bool Wait(std::chrono::milliseconds limit) override { return inner_->Wait(limit); }

      private:
        std::shared_ptr<platform::IWebOperation> inner_;
        TimedWebRequests& owner_;
        Clock::time_point sent_;
        // Mutable because IsDone is const in the interface yet must remember that it has reported,
        // or each later poll would overwrite the time with a longer one.
        mutable bool reported_ = false;
    };

    platform::IWebRequests& inner_;
    // Shared by all operations of this wrapper: it holds the time of whichever was most recently
    // first seen done, and keeps it until another one finishes.
    double lastMs_ = 0.0;
};

struct Sample {
    double wallMs;
    double requestMs;
    int frames;
};

// Runs one start and tears it down again. Whatever must survive into a second start (preferences,
// bridge, data folder) comes from the caller; the application object and the runtime live only for
// this call.
Sample StartOnce(const std::filesystem::path& dataFolder, platform::IPreferenceStore& prefs,
                 platform::IJavaBridge& java, TimedWebRequests& web, double framesPerSecond) {
    BenchApplication app(dataFolder.string());
    // Without this reset, a start following a completed one could find Initialized already true
    // and leave the loop with no frames run.
    sdk::Corvane::ResetProcessState();
    platform::Platform::Install({&prefs, &app, &web, &java});

    const auto start = Clock::now();
    auto runtime = std::make_unique<engine::Runtime>();
    runtime->scenes().SetBuildList({{"Scenes/Startup.scene", [](engine::Runtime& rt) {
                                         rt.CreateObject("Corvane").AddComponent<sdk::Corvane>();
                                     }}});
    engine::WallClockDriver driver(*runtime, framesPerSecond);
    int frames = 0;
    // The frame limit ends a start that never initializes: 100000 frames are about 100 seconds at
    // 1000 fps, or 28 minutes at 60.
    while (!sdk::Corvane::Initialized() && frames < 100000) {
        driver.RunFrame();
        ++frames;
    }
    // Read before the teardown, so destroying the runtime isn't counted.
    const double wallMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    // The runtime goes first, while the services its objects may use are still installed; the
    // platform is then cleared before app, whose address it was given, leaves scope.
    runtime.reset();
    platform::Platform::Clear();
    return {wallMs, web.LastMilliseconds(), frames};
}

// Takes a copy, so sorting leaves the caller's order alone. The rank is cut down to a whole index
// without interpolation: with 15 values, 0.5 gives index 7, the eighth smallest, and 0.9 gives
// 12.6, so index 12. The list must not be empty, since size() - 1 would wrap round.
double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

}  // namespace

int main() {
    engine::Log::SetConsoleLevel(engine::LogType::Exception);
    // The clock's tick count in the name keeps separate runs of the benchmark out of each other's
    // folders.
    const auto root =
        std::filesystem::temp_directory_path() /
        ("shoal-bench-sdk-" + std::to_string(Clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(root / "backend");

    backend::BackendServerSettings settings;
    settings.configsFolder = SHOAL_CONTENT_DIR "/backend/configs";
    settings.dataFolder = root / "backend";
    // The same token goes to the natives below as their bearer token, so both sides agree.
    settings.token = sdk::BackendSettings::BuiltInToken();
    backend::BackendServer server(settings);
    server.Start();
    sdk::BackendSettings::Current() = {server.Url(), server.Url()};

    // One web client, wrapper and scheduler serve all runs; they are declared outside the loops so
    // that they outlive each run's bridge and runtime.
    engine::net::CurlWebRequests curl;
    TimedWebRequests web(curl);
    engine::RealTimeScheduler scheduler;
    platform::Platform::InstallScheduler(&scheduler);

    constexpr int kRuns = 15;
    std::printf("SDK start-up to Corvane.Initialized, local backend %s, %d runs each\n",
                server.Url().c_str(), kRuns);
    std::printf("%-30s %12s %12s %16s %8s\n", "case", "median ms", "p90 ms", "config req ms",
                "frames");
    // A rate of 1000 stands in for uncapped: a frame lasts 1 ms, so waiting for the next frame
    // adds little to the measured time.
    for (const double fps : {60.0, 1000.0}) {
        for (const bool cached : {false, true}) {
            std::vector<double> wall, request;
            int frames = 0;
            for (int run = 0; run < kRuns; ++run) {
                // Each run has a folder of its own, so a first start can't find files left by
                // another run. Run 3 at 60 fps uses run-3-60 when uncached and run-3-c-60 when
                // cached.
                const auto data = root / ("run-" + std::to_string(run) + (cached ? "-c" : "") +
                                          "-" + std::to_string(static_cast<int>(fps)));
                std::filesystem::create_directories(data);
                // New for each run and shared by both starts of a cached run, which lets the
                // second one find what the first stored.
                engine::InMemoryPreferenceStore prefs;
                android::JavaNativesConfig natives;
                natives.dataFolder = data;
                natives.outbox = android::SqliteEventOutbox::InDataFolder(data);
                natives.scheduler = &scheduler;
                natives.backendUrl = server.Url();
                natives.bearerToken = settings.token;
                natives.completedFrames = [] { return std::uint64_t{0}; };
                engine::java::NativeJavaBridge java;
                android::RegisterShoalJavaNatives(java, natives, web);
                if (cached) {
                    StartOnce(data, prefs, java, web, fps);  // leaves the cached copy behind
                }
                // In the cached case this is the second start with the same folder, preferences
                // and bridge; the sample of the first was discarded.
                const Sample sample = StartOnce(data, prefs, java, web, fps);
                wall.push_back(sample.wallMs);
                request.push_back(sample.requestMs);
                // Overwritten on each run, so the table shows the last run's frame count, while
                // the times are percentiles over all runs.
                frames = sample.frames;
            }
            char name[64];
            std::snprintf(name, sizeof name, "%s start, %g fps", cached ? "second" : "first", fps);
            std::printf("%-30s %12.1f %12.1f %16.1f %8d\n", name, Percentile(wall, 0.5),
                        Percentile(wall, 0.9), Percentile(request, 0.5), frames);
        }
    }
    sdk::Corvane::ResetProcessState();
    server.Stop();
    std::error_code ignored;
    // The error_code overload keeps a failed clean-up from throwing; the folder is then left
    // behind.
    std::filesystem::remove_all(root, ignored);
    return 0;
}

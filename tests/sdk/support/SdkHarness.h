#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Schedulers.h"
#include "engine/net/testing/FakeWebRequests.h"
#include "engine/storage/InMemoryPreferenceStore.h"
#include "platform/Platform.h"
#include "sdk/core/Corvane.h"
#include "support/FakeApplication.h"
#include "support/FakeJavaBridge.h"
#include "support/RecordingLoggerOutput.h"
#include "tests/support/TempFolder.h"
#include "vendors/standins/VendorStandIns.h"

namespace shoal::sdk::testing {

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

inline std::string ConfigDocument(const std::string& version, int skipAfterAppStart = 12) {
    return R"({"version": ")" + version + R"(", "debug": false,
        "game_config": {"adConfig": {"skipAfterAppStart": )" +
           std::to_string(skipAfterAppStart) + R"(}, "anrWatchdog": {"enabled": false}},
        "localization": [{"code": "hello", "en": "Hello )" +
           version + R"("}]})";
}

// One simulated process of the game with the SDK: an application, a data folder and a
// preference store that outlive it (they are the disk), fake web requests and a scripted Java
// side. Start() begins a fresh process on them.
class SdkHarness {
  public:
    static constexpr const char* ConfigUrl = "http://127.0.0.1:8787/mobile/configs/shoal-dev/1.0.0";
    static constexpr float Frame = 1.0f / 60.0f;

    SdkHarness() {
        platform::Platform::InstallScheduler(&scheduler);
        app.dataPath = dataFolder.string();
        vendorSettings = FastVendors();
        app.resources["CorvaneSettings"] =
            ReadText(SHOAL_CONTENT_DIR "/resources/CorvaneSettings.json");
        DefineJava();
    }

    ~SdkHarness() {
        vendors.reset();
        runtime.reset();
        platform::Platform::Clear();
        Corvane::ResetProcessState();
    }

    std::filesystem::path CachePath() const { return dataFolder / "GameConfig_shoal-dev_1.0.0"; }

    // A new process: everything in memory is forgotten, the disk and preferences stay.
    void Start() {
        vendors.reset();
        runtime.reset();
        Corvane::ResetProcessState();
        platform::Platform::Install({&prefs, &app, webInUse, javaInUse});
        platform::Platform::InstallScheduler(&scheduler);
        vendors = std::make_unique<vendors::VendorStandIns>(vendorSettings);
        vendors->Install();
        log = std::make_shared<RecordingLoggerOutput>();
        Corvane::Logger().AddOutput(log);
        runtime = std::make_unique<engine::Runtime>();
        runtime->scenes().SetBuildList({{"Scenes/Startup.scene", [](engine::Runtime& rt) {
                                             rt.CreateObject("Corvane").AddComponent<Corvane>();
                                         }}});
        runtime->Boot();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            runtime->Step(Frame);
        }
    }

    // Frames until the SDK is initialised, at most `limit`; the number taken, or -1.
    int StepUntilInitialized(int limit = 2000) {
        for (int frame = 1; frame <= limit; ++frame) {
            Step();
            if (Corvane::Initialized()) {
                return frame;
            }
        }
        return -1;
    }

    std::vector<std::string> SentEvents() const {
        std::vector<std::string> names;
        for (const auto& [method, args] : vellora->calls) {
            if (method == "SendEvent") {
                names.push_back(std::get<std::string>(args.at(0)));
            }
        }
        return names;
    }

    // Game time: the frames drive every answer of the stand-ins and the native side.
    engine::GameTimeScheduler scheduler;
    shoal::testing::TempFolder disk;
    const std::filesystem::path& dataFolder = disk.Path();
    FakeApplication app;
    engine::InMemoryPreferenceStore prefs;
    engine::net::testing::FakeWebRequests web;
    FakeJavaBridge java;
    FakeJavaClass* vellora = nullptr;
    // What Start() installs; a test may point them at real implementations.
    platform::IWebRequests* webInUse = &web;
    platform::IJavaBridge* javaInUse = &java;
    std::shared_ptr<RecordingLoggerOutput> log;
    std::unique_ptr<engine::Runtime> runtime;
    std::int64_t processMilliseconds = 1234;
    // The outside SDKs of the next Start(): fast, recorded in memory, their files in the data
    // folder only where a test sets one.
    vendors::VendorStandInSettings vendorSettings;
    std::unique_ptr<vendors::VendorStandIns> vendors;

    // What one sink received, in order: the names of its records.
    std::vector<std::string> SinkNames(std::string_view sink) {
        vendors->recorder().Flush();
        std::vector<std::string> names;
        for (const auto& record : vendors->recorder().Records(sink)) {
            names.push_back(record.name);
        }
        return names;
    }

    // Frames until `done` holds, at most `limit`; false when it never did.
    template <class Condition>
    bool StepUntil(Condition done, int limit = 2000) {
        for (int frame = 0; frame < limit; ++frame) {
            if (done()) {
                return true;
            }
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

  private:
    vendors::VendorStandInSettings FastVendors() {
        vendors::VendorStandInSettings settings;
        settings.configFolder = dataFolder / "vendors";
        settings.deviceId = "device-0001";
        settings.keepRecordsInMemory = true;
        std::filesystem::create_directories(settings.configFolder);
        WriteText(settings.configFolder / "firebase.json",
                  R"({"dependencyCheckMilliseconds": 5,
                      "remoteConfig": {"source": "none", "fetchMilliseconds": 5}})");
        WriteText(settings.configFolder / "adjust.json",
                  R"({"answerMilliseconds": 1, "attributionMilliseconds": 20})");
        return settings;
    }

    void DefineJava() {
        vellora = &java.Define("com.vellora.Vellora");
        vellora->methods["determineAdvertisingInfo"] = [](const auto&) {
            return platform::JavaValue{};
        };
        vellora->methods["Init"] = [](const auto&) { return platform::JavaValue{}; };
        vellora->methods["SendEvent"] = [](const auto&) { return platform::JavaValue{}; };
        vellora->fields["CheckIdfa"] = [] { return platform::JavaValue(false); };
        vellora->fields["IDFA"] = [] { return platform::JavaValue(std::string("idfa-0001")); };
        java.Define("com.ostrel.corvane.Utils").methods["getMillisecondsSinceProcessStarted"] =
            [this](const auto&) { return platform::JavaValue(processMilliseconds); };
    }
};

}  // namespace shoal::sdk::testing

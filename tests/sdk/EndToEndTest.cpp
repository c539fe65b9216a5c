/*
 * Runs the SDK through a real start against a backend server in the same process and checks both
 * directions: configuration coming down and an event going up. The fixture starts the server
 * first, because the SDK settings and the native event sender both need its URL, and then points
 * the harness at the real web requests and bridge before the test starts the SDK. Requests
 * complete in wall time, so the test steps frames while polling for each result.
 */
#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "android/ShoalJavaNatives.h"
#include "android/SqliteEventOutbox.h"
#include "backend/BackendServer.h"
#include "engine/java/NativeJavaBridge.h"
#include "engine/net/CurlWebRequests.h"
#include "sdk/backend/BackendSettings.h"
#include "sdk/backend/Vellora.h"
#include "sdk/backend/VelloraRemoteConfig.h"
#include "support/SdkHarness.h"

namespace shoal::sdk {
namespace {

// The SDK against the real development backend on a free loopback port, with the real web
// requests and the real native event sender.
class EndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        backend::BackendServerSettings settings;
        settings.configsFolder = SHOAL_CONTENT_DIR "/backend/configs";
        settings.dataFolder = sdk.dataFolder / "backend";
        settings.token = BackendSettings::BuiltInToken();
        std::filesystem::create_directories(settings.dataFolder);
        server = std::make_unique<backend::BackendServer>(settings);
        server->Start();
        // These settings are global to the process, so TearDown puts back the default value and
        // later tests don't inherit the address of a stopped server.
        BackendSettings::Current() = {server->Url(), server->Url()};

        android::JavaNativesConfig natives;
        natives.dataFolder = sdk.dataFolder;
        natives.outbox = android::SqliteEventOutbox::InDataFolder(sdk.dataFolder);
        natives.scheduler = &platform::Platform::Scheduler();
        natives.backendUrl = server->Url();
        natives.bearerToken = BackendSettings::BuiltInToken();
        natives.firstRetryDelay = std::chrono::milliseconds(20);
        // The natives are registered before the test calls Start, so the runtime may still be null
        // here. The callback looks it up on each call and answers 0 until it exists.
        natives.completedFrames = [this] {
            return sdk.runtime ? sdk.runtime->completedFrames() : 0;
        };
        android::RegisterShoalJavaNatives(bridge, natives, web);
        sdk.webInUse = &web;
        sdk.javaInUse = &bridge;
    }

    void TearDown() override {
        BackendSettings::Current() = {};
        server->Stop();
    }

    // Steps frames at about 1 ms of wall time each until `done` or the limit.
    template <class Condition>
    bool StepUntil(Condition done, std::chrono::seconds limit = std::chrono::seconds(10)) {
        // The condition is tested before the clock, so one that already holds returns true without
        // stepping a frame. The limit is checked only between frames, so a slow frame can overrun
        // it.
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            sdk.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    testing::SdkHarness sdk;
    std::unique_ptr<backend::BackendServer> server;
    engine::net::CurlWebRequests web;
    engine::java::NativeJavaBridge bridge;
};

TEST_F(EndToEnd, StartsWithTheBackendsConfigurationAndDeliversAppStart) {
    sdk.Start();
    ASSERT_TRUE(StepUntil([] { return Corvane::Initialized(); }));

    EXPECT_EQ(Corvane::Data().CurrentConfigVersion(), "dev-1");
    // A default configuration has 30 here, so 20 shows that the backend's values were applied.
    EXPECT_EQ(Corvane::Data().GetAdConfig().skipAfterAppStart, 20);
    EXPECT_TRUE(std::filesystem::exists(sdk.CachePath()));

    ASSERT_TRUE(StepUntil([this] { return server->Events().Count() >= 1; }));
    // The ads stack starts meanwhile and reports its own steps; app_start comes once among them.
    const auto stored = server->Events().Latest(50);
    std::vector<backend::StoredEvent> appStarts;
    std::copy_if(stored.begin(), stored.end(), std::back_inserter(appStarts),
                 [](const auto& entry) { return entry.event.eventName == "app_start"; });
    // This has to be an ASSERT, because the lines below index the first element.
    ASSERT_EQ(appStarts.size(), 1u);
    EXPECT_EQ(appStarts[0].event.appVersion, "dev-1");
    EXPECT_EQ(appStarts[0].event.deviceId, "device-0001");
}

}  // namespace
}  // namespace shoal::sdk

#pragma once

#include <string>

#include "engine/net/testing/FakeWebRequests.h"
#include "fuzz/support/FuzzInput.h"
#include "support/SdkHarness.h"

namespace shoal::fuzz {

// One launch of the SDK on a fresh data folder, with the backend answering what the input
// decides. Runs the frames a launch takes to initialise, plus some, so every start-up routine
// sees its answer.
class SdkStart {
  public:
    static constexpr int Frames = 600;

    SdkStart() { QuietLogs(); }

    void AnswerConfiguration(std::string body) {
        sdk.web.Respond(sdk::testing::SdkHarness::ConfigUrl,
                        engine::net::testing::FakeWebRequests::Ok(std::move(body)));
    }

    // Every request fails as if no backend were running.
    void AnswerNothing() {
        sdk.web.Respond(sdk::testing::SdkHarness::ConfigUrl,
                        engine::net::testing::FakeWebRequests::Unreachable());
    }

    // A launch without a backend whose packaged resource `name` holds `text`.
    void LaunchOfflineWithResource(const std::string& name, std::string text) {
        sdk.app.resources[name] = std::move(text);
        AnswerNothing();
        Launch();
    }

    void Launch() {
        sdk.Start();
        sdk.StepUntilInitialized(Frames);
        sdk.Step(10);
    }

    sdk::testing::SdkHarness sdk;
};

}  // namespace shoal::fuzz

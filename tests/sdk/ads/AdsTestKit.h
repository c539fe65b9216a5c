/*
 * Provides the base services that the ads tests build on, with recorders in place of real
 * analytics and logging and with configuration set by hand. The kit installs its members into the
 * process-wide platform, wires them into one services record and withdraws them in its destructor,
 * so two kits must not be alive at once. Tests advance the runtime through StepSeconds and
 * afterwards query the recorded events and log.
 */
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/storage/InMemoryPreferenceStore.h"
#include "platform/Platform.h"
#include "sdk/analytics/IAnalyticsService.h"
#include "sdk/core/Corvane.h"
#include "sdk/core/CorvaneBaseServices.h"
#include "sdk/core/DataService.h"
#include "sdk/logging/LoggerService.h"
#include "support/FakeApplication.h"
#include "support/RecordingLoggerOutput.h"
#include "tests/support/ScopedGameTime.h"

namespace shoal::sdk::testing {

// Keeps every tracked event, in order.
class RecordingAnalytics final : public IAnalyticsService {
  public:
    // Shared ownership keeps the events alive, so the plain pointers returned by Of stay valid as
    // long as this list holds them.
    std::vector<std::shared_ptr<const IAnalyticsEvent>> events;

    std::string AdjustAdId() const override { return {}; }
    void RegisterEventHandler(std::shared_ptr<IAnalyticsEventHandler>) override {}
    void TrackEvent(std::shared_ptr<const IAnalyticsEvent> event,
                    std::shared_ptr<IAnalyticsEvent::IExtender>) override {
        events.push_back(std::move(event));
    }

    template <class Event>
    std::vector<const Event*> Of() const {
        std::vector<const Event*> found;
        for (const auto& event : events) {
            // The cast also accepts classes derived from the requested one, and events of other
            // types are skipped.
            if (const auto* typed = dynamic_cast<const Event*>(event.get())) {
                found.push_back(typed);
            }
        }
        return found;
    }
    // The class names of the events, in order, for checking sequences.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& event : events) {
            int status = 0;
            // With a null buffer the function allocates the result with malloc, hence the
            // std::free below. On failure it returns null, which free accepts, and the raw type
            // name is used.
            char* readable = abi::__cxa_demangle(typeid(*event).name(), nullptr, nullptr, &status);
            std::string name = status == 0 ? readable : typeid(*event).name();
            std::free(readable);
            // Cuts off the namespaces: shoal::sdk::ConsentInitEvent becomes ConsentInitEvent.
            // Without a colon, npos + 1 wraps to 0 and the whole name stays.
            names.push_back(name.substr(name.rfind(':') + 1));
        }
        return names;
    }
};

// Configuration records a test sets directly; read at every call, as the real service does.
class FakeDataService final : public IDataService {
  public:
    AdConfig adConfig;
    CmpConfig cmp;

    const std::string& InitialConfigVersion() const override { return version; }
    const std::string& CurrentConfigVersion() const override { return version; }
    std::int32_t SessionSerialNumber() const override { return 1; }
    bool IsFirstGameStart() const override { return true; }
    // Returned by value, so a caller keeps a snapshot and sees a later change by the test only
    // when it asks again.
    AdConfig GetAdConfig() const override { return adConfig; }
    std::vector<CpaEvent> CpaEvents() const override { return {}; }
    SessionTracking GetSessionTracking() const override { return {}; }
    AnrWatchdogConfig GetAnrWatchdogConfig() const override { return {}; }
    CmpConfig GetCmpConfig() const override { return cmp; }

  private:
    // A member because the version getters return references to it.
    std::string version = "test";
};

// A runtime with the base services the ads stack is built on: a recording logger, analytics
// and configuration, and the SDK's main-thread dispatcher.
class AdsTestKit {
  public:
    AdsTestKit() {
        // The platform receives pointers to members, which therefore have to stay in place until
        // Clear runs in the destructor.
        platform::Platform::Install({&prefs, &app, nullptr, nullptr});
        platform::Platform::InstallScheduler(&gameTime.scheduler);
        logger->AddOutput(log);
        services.Logger = logger.get();
        services.Data = data;
        services.Analytics = &analytics;
        services.Threading = &Corvane::Threading();
    }
    ~AdsTestKit() {
        // The SDK state is reset before the platform is withdrawn, and both happen while the
        // members they refer to still exist.
        Corvane::ResetProcessState();
        platform::Platform::Clear();
    }

    // Real time advances in steps of `frame`, which the tests pick exactly representable.
    void StepSeconds(double seconds, float frame = 0.05f) {
        // Adding 0.5 rounds to the nearest frame count. As a float, 0.05 is slightly too large, so
        // 1.0 / 0.05f is just under 20 and plain truncation would give 19.
        const auto frames = static_cast<int>(seconds / frame + 0.5);
        for (int i = 0; i < frames; ++i) {
            runtime.Step(frame);
        }
    }
    double Now() const { return runtime.time().realtimeSinceStartup; }

    // The first member, so it is destroyed after the others here; the scheduler installed by the
    // constructor lives inside it.
    shoal::testing::ScopedGameTime gameTime;
    engine::InMemoryPreferenceStore prefs;
    FakeApplication app;
    engine::Runtime runtime;
    std::shared_ptr<RecordingLoggerOutput> log = std::make_shared<RecordingLoggerOutput>();
    // Created with no outputs, so the recording log added in the constructor is the one that
    // receives the lines.
    std::shared_ptr<LoggerService> logger =
        std::make_shared<LoggerService>(std::vector<std::shared_ptr<ILoggerOutput>>{});
    std::shared_ptr<FakeDataService> data = std::make_shared<FakeDataService>();
    RecordingAnalytics analytics;
    CorvaneBaseServices services;
};

}  // namespace shoal::sdk::testing

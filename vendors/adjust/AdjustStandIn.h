#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/IAdjust.h"
#include "platform/Platform.h"
#include "vendors/common/SinkRecorder.h"
#include "vendors/common/VendorConfig.h"

namespace shoal::vendors {

// How the Adjust stand-in behaves; read from adjust.json (see docs/vendors.md).
struct AdjustBehaviour {
    bool enabled = true;
    std::chrono::milliseconds answerDelay{50};
    // Empty: an id derived from the device, the same at every launch.
    std::string adid;
    std::optional<platform::AdjustAttribution> attribution =
        platform::AdjustAttribution{"Organic", "", "", "", "", std::nullopt, ""};
    std::chrono::milliseconds attributionDelay{1500};

    static AdjustBehaviour From(const VendorConfig& config);
};

// The attribution SDK as a small simulation: it starts with an app token, answers on its own
// thread, reports the configured attribution a while after start, and records what it is sent.
class AdjustStandIn final : public platform::IAdjust {
  public:
    AdjustStandIn(AdjustBehaviour behaviour, SinkRecorder& recorder, std::string deviceId);

    void AddGlobalCallbackParameter(const std::string& key, const std::string& value) override;
    void Start(const platform::AdjustStart& start) override;
    void IsEnabled(std::function<void(bool)> onAnswer) override;
    void GetAdid(std::function<void(const std::string&)> onAnswer) override;
    void GetAttribution(
        std::function<void(const std::optional<platform::AdjustAttribution>&)> onAnswer) override;
    void TrackEvent(const std::string& eventToken) override;
    void TrackAdRevenue(const platform::AdjustAdRevenue& revenue) override;

  private:
    bool Started() const;

    AdjustBehaviour _behaviour;
    SinkRecorder& _recorder;
    std::string _adid;
    mutable std::mutex _mutex;
    bool _started = false;
    bool _attributionKnown = false;
    // Where the answers come from, as the real SDK's own thread; last, so that it ends first.
    std::unique_ptr<platform::IWorker> _thread =
        platform::Platform::Scheduler().NewWorker("Adjust");
};

}  // namespace shoal::vendors

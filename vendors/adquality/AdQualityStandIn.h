#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/IAdQuality.h"
#include "vendors/common/MainThreadCallbacks.h"
#include "vendors/common/SinkRecorder.h"
#include "vendors/common/VendorConfig.h"

namespace shoal::vendors {

// How the ad-quality stand-in behaves; read from adquality.json (see docs/vendors.md).
struct AdQualityBehaviour {
    double initializeSeconds = 0.2;
    // Not empty: initialisation reports this error.
    std::string initializeError;
    double analysisSeconds = 1.0;
    double blockShare = 0.1;
    double forceCloseShare = 0.0;
    std::vector<std::string> blockReasons{"MALICIOUS_REDIRECT"};
    std::uint32_t seed = 3;

    static AdQualityBehaviour From(const VendorConfig& config);
};

AdQualityBehaviour ParseAdQualityBehaviour(std::string_view text);

// The ad-quality filter: after initialisation, every watched load is analysed after a delay and
// a configurable share of them is blocked (with reasons) or force-closed; each incident is
// reported on the main thread and recorded.
class AdQualityStandIn final : public platform::IAppHarbr {
  public:
    static constexpr const char* Sink = "ad_quality";
    static constexpr const char* ForceCloseReason = "APP_EXPERIENCE_FORCE_CLOSE_AD";

    AdQualityStandIn(AdQualityBehaviour behaviour, SinkRecorder& recorder);
    ~AdQualityStandIn() override;

    AdQualityBehaviour& behaviour() { return _behaviour; }

    platform::VendorSignal<std::optional<std::string>>& OnInitializationComplete() override {
        return _onInitialized;
    }
    platform::VendorSignal<platform::AppHarbrIncident>& OnAdBlocked() override {
        return _onBlocked;
    }
    platform::VendorSignal<platform::AppHarbrIncident>& OnAdAnalyzed() override {
        return _onAnalyzed;
    }
    void Initialize(platform::AppHarbrMediationSdk mediation,
                    const platform::AppHarbrConfiguration& configuration) override;
    void WatchInterstitial(const std::string& adUnitId) override;
    void WatchRewarded(const std::string& adUnitId) override;
    std::string Version() const override { return "1.20.0-standin"; }

  private:
    void Watch(const std::string& adUnitId, platform::AppHarbrAdFormat format);

    AdQualityBehaviour _behaviour;
    SinkRecorder& _recorder;
    std::mt19937 _random;
    bool _initialized = false;
    std::uint64_t _nextCreative = 0;
    platform::VendorSignal<std::optional<std::string>> _onInitialized;
    platform::VendorSignal<platform::AppHarbrIncident> _onBlocked;
    platform::VendorSignal<platform::AppHarbrIncident> _onAnalyzed;
    MainThreadCallbacks _onMain;
};

}  // namespace shoal::vendors

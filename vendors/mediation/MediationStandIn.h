#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>

#include "platform/IMaxSdk.h"
#include "vendors/common/MainThreadCallbacks.h"
#include "vendors/common/SinkRecorder.h"
#include "vendors/mediation/MediationBehaviour.h"

namespace shoal::engine {
class GameObject;
}

namespace shoal::vendors {

class TestAdScreen;

// What happened to the ads of one format, for summaries.
struct MediationTotals {
    std::uint64_t loadsRequested = 0;
    std::uint64_t loadsFilled = 0;
    std::uint64_t loadsFailed = 0;
    std::uint64_t shown = 0;
    std::uint64_t displayFailed = 0;
    std::uint64_t rewarded = 0;
    double revenue = 0.0;
};

// A test-mode mediation network: ad units per format load after a latency with a fill rate and
// failure codes, full-screen ads show as test screens over the game, banner and MREC refresh by
// themselves, and every callback arrives on the main thread in the order the real SDK keeps
// (revenue and creative id when an ad is displayed, the reward before the ad is hidden).
class MediationStandIn final : public platform::IMaxSdk {
  public:
    static constexpr const char* Sink = "mediation";
    static constexpr std::int32_t DisplayFailedCode = -4205;

    MediationStandIn(MediationBehaviour behaviour, SinkRecorder& recorder);
    ~MediationStandIn() override;

    // Tests and the command line may change it; loads and shows use it as they start.
    MediationBehaviour& behaviour() { return _behaviour; }
    const MediationTotals& totals(platform::MaxAdFormat format) const {
        return _totals[Index(format)];
    }
    // The full-screen test ad on the screen, if any.
    TestAdScreen* screen() const { return _showing ? _showing->screen : nullptr; }
    bool IsShowing(platform::MaxAdFormat format) const {
        return _showing && _showing->format == format;
    }
    // Closes the full-screen ad as the player's tap on its close button would (at any time).
    void CloseAd();
    bool IsAdViewVisible(const std::string& adUnitId) const;

    // IMaxSdkQueries
    platform::MaxSdkConfiguration GetSdkConfiguration() const override;
    std::optional<platform::MaxSdkAdInfo> GetAdInfo(const std::string& adUnitId) const override;
    // IMaxSdk
    platform::MaxSdkAdCallbacks& Callbacks(platform::MaxAdFormat format) override {
        return _callbacks[Index(format)];
    }
    platform::VendorSignal<platform::MaxSdkConfiguration>& OnSdkInitializedEvent() override {
        return _onSdkInitialized;
    }
    void SetHasUserConsent(bool hasUserConsent) override;
    bool IsInitialized() const override { return _initialized; }
    void InitializeSdk() override;
    std::vector<platform::MaxSdkMediatedNetworkInfo> GetAvailableMediatedNetworks() const override;
    std::string Version() const override { return "13.0.0-standin"; }
    void ShowMediationDebugger() override;
    bool IsTablet() const override { return _behaviour.tablet; }
    void CreateBanner(const std::string& adUnitId, platform::MaxAdViewPosition position) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, platform::MaxColor color) override;
    void ShowBanner(const std::string& adUnitId) override { SetAdViewVisible(adUnitId, true); }
    void HideBanner(const std::string& adUnitId) override { SetAdViewVisible(adUnitId, false); }
    void CreateMRec(const std::string& adUnitId, platform::MaxAdViewPosition position) override;
    void ShowMRec(const std::string& adUnitId) override { SetAdViewVisible(adUnitId, true); }
    void HideMRec(const std::string& adUnitId) override { SetAdViewVisible(adUnitId, false); }
    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement) override;
    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) override;
    void SetLocalExtraParameter(platform::MaxAdFormat format, const std::string& adUnitId,
                                const std::string& key, std::any value) override;

  private:
    struct AdUnit {
        platform::MaxAdFormat format = platform::MaxAdFormat::Interstitial;
        bool loading = false;
        std::optional<platform::MaxSdkAdInfo> loaded;
        std::optional<platform::MaxSdkAdInfo> last;
        std::map<std::string, std::any> extras;
        // Banner and MREC.
        bool created = false;
        bool visible = false;
        platform::MaxAdViewPosition position = platform::MaxAdViewPosition::BottomCenter;
    };
    struct Showing {
        std::uint64_t id = 0;
        platform::MaxAdFormat format;
        std::string adUnitId;
        platform::MaxSdkAdInfo adInfo;
        TestAdScreen* screen = nullptr;
        bool rewardPaid = false;
    };

    static std::size_t Index(platform::MaxAdFormat format) {
        return static_cast<std::size_t>(format);
    }
    AdUnit& Unit(const std::string& adUnitId, platform::MaxAdFormat format);
    void Load(const std::string& adUnitId, platform::MaxAdFormat format);
    void FinishLoad(const std::string& adUnitId);
    void CreateAdView(const std::string& adUnitId, platform::MaxAdFormat format,
                      platform::MaxAdViewPosition position);
    void RefreshAdView(const std::string& adUnitId);
    void SetAdViewVisible(const std::string& adUnitId, bool visible);
    void UpdateAdView(AdUnit& unit, const std::string& adUnitId);
    void PayImpression(const std::string& adUnitId, const platform::MaxSdkAdInfo& info);
    void Show(const std::string& adUnitId, platform::MaxAdFormat format,
              const std::string& placement);
    void FailDisplay(const std::string& adUnitId, platform::MaxAdFormat format,
                     platform::MaxSdkAdInfo info);
    void PayReward(std::uint64_t showId);
    void Close(std::uint64_t showId);
    double Revenue(platform::MaxAdFormat format) const;
    platform::MaxSdkAdInfo MakeAdInfo(const std::string& adUnitId, platform::MaxAdFormat format);
    void Record(std::string name, nlohmann::json payload);

    MediationBehaviour _behaviour;
    SinkRecorder& _recorder;
    std::mt19937 _random;
    std::array<platform::MaxSdkAdCallbacks, 4> _callbacks;
    platform::VendorSignal<platform::MaxSdkConfiguration> _onSdkInitialized;
    std::array<MediationTotals, 4> _totals;
    std::map<std::string, AdUnit> _units;
    std::optional<Showing> _showing;
    std::uint64_t _nextShowId = 0;
    std::uint64_t _nextCreative = 0;
    std::size_t _nextFailure = 0;
    bool _initialized = false;
    bool _initializing = false;
    bool _initializeFailed = false;
    MainThreadCallbacks _callbacksOnMain;
};

}  // namespace shoal::vendors

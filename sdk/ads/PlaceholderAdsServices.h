#pragma once

#include "sdk/ads/IAdsService.h"

namespace shoal::sdk {

// Stands in until the ads stack has started: nothing is ready, every show fails at once, and the
// banner and MREC wishes are remembered so the real stack can honour them.
class NoopAdsService final : public IAdsService {
  public:
    void ShowBanner() override { BannerShown = true; }
    void HideBanner() override { BannerShown = false; }
    void ShowMrec() override { MrecShown = true; }
    void HideMrec() override { MrecShown = false; }
    void ShowInterstitial(const std::string&, ShowCallback action,
                          std::optional<LevelContext>) override;
    bool IsInterstitialReady() override { return false; }
    bool IsInterstitialReadyForShow() override { return false; }
    void ShowRewardedAd(const std::string&, ShowCallback action,
                        std::optional<LevelContext>) override;
    bool IsRewardedAdReady() override { return false; }

    bool BannerShown = false;
    bool MrecShown = false;
};

// Ads switched off for good: like the stand-in, but remembers nothing.
class DisabledAdsService final : public IAdsService {
  public:
    void ShowBanner() override {}
    void HideBanner() override {}
    void ShowMrec() override {}
    void HideMrec() override {}
    void ShowInterstitial(const std::string&, ShowCallback action,
                          std::optional<LevelContext>) override;
    bool IsInterstitialReady() override { return false; }
    bool IsInterstitialReadyForShow() override { return false; }
    void ShowRewardedAd(const std::string&, ShowCallback action,
                        std::optional<LevelContext>) override;
    bool IsRewardedAdReady() override { return false; }
};

}  // namespace shoal::sdk

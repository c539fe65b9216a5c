#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include "sdk/ads/IAdsService.h"

namespace shoal::vendors {
class MediationStandIn;
}

namespace shoal::apps {

// Stands between the game and the SDK's ads facade and counts what the game asked for and how
// each request ended: refused at once (rate limits, nothing loaded), shown to its end (an
// interstitial closed, a rewarded ad that paid), or shown without success.
class AdsTally final : public sdk::IAdsService {
  public:
    struct Counts {
        std::uint64_t requested = 0;
        std::uint64_t refused = 0;
        std::uint64_t completed = 0;
        std::uint64_t unfinished = 0;
    };

    void ShowBanner() override;
    void HideBanner() override;
    void ShowMrec() override;
    void HideMrec() override;
    void ShowInterstitial(const std::string& interstitialId, ShowCallback action,
                          std::optional<sdk::LevelContext> levelContext) override;
    bool IsInterstitialReady() override;
    bool IsInterstitialReadyForShow() override;
    void ShowRewardedAd(const std::string& rewardedAdId, ShowCallback action,
                        std::optional<sdk::LevelContext> levelContext) override;
    bool IsRewardedAdReady() override;

    const Counts& interstitials() const { return _counts[0]; }
    const Counts& rewarded() const { return _counts[1]; }
    // The shortest real time between two interstitials that ran to their end; none before two.
    std::optional<double> ClosestInterstitials() const;

    // The table of the summary: what the game asked for and what the network served and paid.
    void PrintSummary(std::ostream& out, const vendors::MediationStandIn* network) const;

  private:
    void Tally(Counts& counts, bool interstitial, ShowCallback action,
               const std::function<void(sdk::IAdsService&, ShowCallback)>& show);
    ShowCallback Counting(Counts& counts, bool* answered, ShowCallback action, bool interstitial);

    std::array<Counts, 2> _counts;
    std::vector<double> _interstitialEnds;
};

}  // namespace shoal::apps

/*
 * Passes ad calls on to the SDK's ads service and counts what became of the full-screen ones.
 * Banner, MREC and readiness calls go straight through, and do nothing or answer false while there
 * is no service. ShowInterstitial and ShowRewardedAd go through Tally, which wraps the caller's
 * callback in one from Counting, and PrintSummary sets those counts beside the ad network's own
 * totals. The callbacks write into this object, so it must outlive those still waiting.
 */
#include "apps/sim/AdsTally.h"

#include <algorithm>
#include <memory>

#include <fmt/format.h>

#include "engine/core/Runtime.h"
#include "sdk/core/Corvane.h"
#include "vendors/mediation/MediationStandIn.h"

namespace shoal::apps {
namespace {

sdk::IAdsService* Facade() {
    return sdk::Corvane::Ads();
}

}  // namespace

void AdsTally::ShowBanner() {
    if (auto* ads = Facade()) {
        ads->ShowBanner();
    }
}

void AdsTally::HideBanner() {
    if (auto* ads = Facade()) {
        ads->HideBanner();
    }
}

void AdsTally::ShowMrec() {
    if (auto* ads = Facade()) {
        ads->ShowMrec();
    }
}

void AdsTally::HideMrec() {
    if (auto* ads = Facade()) {
        ads->HideMrec();
    }
}

bool AdsTally::IsInterstitialReady() {
    return Facade() != nullptr && Facade()->IsInterstitialReady();
}

bool AdsTally::IsInterstitialReadyForShow() {
    return Facade() != nullptr && Facade()->IsInterstitialReadyForShow();
}

bool AdsTally::IsRewardedAdReady() {
    return Facade() != nullptr && Facade()->IsRewardedAdReady();
}

// A callback that runs before the show call returns is a refusal; a later one ends a shown ad.
sdk::IAdsService::ShowCallback AdsTally::Counting(Counts& counts, bool* answered,
                                                  ShowCallback action, bool interstitial) {
    // The lambda only points to the flag, so whoever runs it must keep the flag alive, as Tally
    // does. Timing alone tells a refusal: even a result of true counts as refused if it comes
    // before the show call returns.
    return [this, &counts, answered, action = std::move(action), interstitial](bool result) {
        if (!*answered) {
            ++counts.refused;
        } else if (result) {
            ++counts.completed;
            if (interstitial) {
                // Unfinished ads leave no end time. Ends are appended as they happen, which gives
                // the time order ClosestInterstitials relies on.
                _interstitialEnds.push_back(engine::Runtime::Current().time().realtimeSinceStartup);
            }
        } else {
            ++counts.unfinished;
        }
        if (action) {
            action(result);
        }
    };
}

void AdsTally::Tally(Counts& counts, bool interstitial, ShowCallback action,
                     const std::function<void(sdk::IAdsService&, ShowCallback)>& show) {
    ++counts.requested;
    auto answered = std::make_shared<bool>(false);
    ShowCallback counting = Counting(counts, answered.get(), std::move(action), interstitial);
    // Owns a share of the flag, so the flag lives as long as the service keeps a copy of this
    // callback, even after Tally has returned.
    auto keep = [answered, counting](bool result) { counting(result); };
    if (auto* ads = Facade()) {
        show(*ads, keep);
    } else {
        // The flag is still false here, so with no service the request counts as refused and the
        // caller hears false.
        keep(false);
    }
    *answered = true;
}

void AdsTally::ShowInterstitial(const std::string& interstitialId, ShowCallback action,
                                std::optional<sdk::LevelContext> levelContext) {
    // Tally runs this lambda at most once and before returning, so it may capture the parameters
    // by reference and move from them.
    Tally(_counts[0], true, std::move(action), [&](sdk::IAdsService& ads, ShowCallback done) {
        ads.ShowInterstitial(interstitialId, std::move(done), std::move(levelContext));
    });
}

void AdsTally::ShowRewardedAd(const std::string& rewardedAdId, ShowCallback action,
                              std::optional<sdk::LevelContext> levelContext) {
    Tally(_counts[1], false, std::move(action), [&](sdk::IAdsService& ads, ShowCallback done) {
        ads.ShowRewardedAd(rewardedAdId, std::move(done), std::move(levelContext));
    });
}

std::optional<double> AdsTally::ClosestInterstitials() const {
    if (_interstitialEnds.size() < 2) {
        return std::nullopt;
    }
    // Comparing neighbours is enough in a time-ordered list: ends at 10, 50 and 75 s give 40
    // first, then min(40, 25) = 25.
    double closest = _interstitialEnds[1] - _interstitialEnds[0];
    for (std::size_t i = 2; i < _interstitialEnds.size(); ++i) {
        closest = std::min(closest, _interstitialEnds[i] - _interstitialEnds[i - 1]);
    }
    return closest;
}

void AdsTally::PrintSummary(std::ostream& out, const vendors::MediationStandIn* network) const {
    using platform::MaxAdFormat;
    out << "\nads            asked  refused  shown  unfinished   loads  filled  revenue\n";
    struct Row {
        const char* name;
        const Counts* counts;
        MaxAdFormat format;
    };
    const Counts none;
    for (const Row& row :
         {Row{"interstitial", &_counts[0], MaxAdFormat::Interstitial},
          Row{"rewarded", &_counts[1], MaxAdFormat::Rewarded},
          Row{"banner", &none, MaxAdFormat::Banner}, Row{"mrec", &none, MaxAdFormat::MRec}}) {
        const vendors::MediationTotals totals =
            network != nullptr ? network->totals(row.format) : vendors::MediationTotals{};
        // Compares addresses, not counts, so a full-screen row without requests prints zeros,
        // while banner and MREC rows print dashes and take their shown figure from the network.
        const bool fullScreen = row.counts != &none;
        out << fmt::format("{:<12} {:>7} {:>8} {:>6} {:>11} {:>7} {:>7} {:>8.4f}\n", row.name,
                           fullScreen ? fmt::format("{}", row.counts->requested) : "-",
                           fullScreen ? fmt::format("{}", row.counts->refused) : "-",
                           fullScreen ? row.counts->completed : totals.shown,
                           fullScreen ? fmt::format("{}", row.counts->unfinished) : "-",
                           totals.loadsRequested, totals.loadsFilled, totals.revenue);
    }
    if (const auto closest = ClosestInterstitials()) {
        out << fmt::format("closest interstitials ended {:.1f} s of real time apart\n", *closest);
    }
}

}  // namespace shoal::apps

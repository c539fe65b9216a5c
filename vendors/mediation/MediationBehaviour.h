#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vendors/common/VendorConfig.h"

namespace shoal::vendors {

// Who ends a full-screen test ad: the player in the window, or a policy headless.
enum class AdShowPolicy {
    Player,      // the close button, once it appears
    Watch,       // watched to the end: closed when the close button appears and any reward is paid
    CloseEarly,  // closed as soon as the close button appears, before a reward's countdown ends
    FailToDisplay,  // the ad cannot be displayed
};

std::optional<AdShowPolicy> AdShowPolicyNamed(std::string_view name);
std::string_view AdShowPolicyName(AdShowPolicy policy);

// How the mediation stand-in behaves; read from mediation.json (see docs/vendors.md).
struct MediationBehaviour {
    double initializeSeconds = 0.3;
    bool initializeFails = false;
    std::string countryCode = "US";
    bool tablet = false;
    double loadSeconds = 0.8;
    double fillRate = 0.9;
    // A failed load reports one of these, in turn.
    std::vector<std::int32_t> failureCodes{204};
    std::string networkName = "Shoal Test Network";
    double interstitialRevenue = 0.004;
    double rewardedRevenue = 0.012;
    double bannerRevenue = 0.0004;
    double mrecRevenue = 0.0008;
    double bannerRefreshSeconds = 30.0;
    double closableSeconds = 5.0;
    double rewardSeconds = 15.0;
    AdShowPolicy showPolicy = AdShowPolicy::Watch;
    std::uint32_t seed = 1;

    static MediationBehaviour From(const VendorConfig& config);
};

// The behaviour file's text as the stand-in reads it; bad values get a log line and defaults.
MediationBehaviour ParseMediationBehaviour(std::string_view text);

}  // namespace shoal::vendors

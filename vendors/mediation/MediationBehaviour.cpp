/*
 * Turns the mediation configuration into a MediationBehaviour and maps show policies to and from
 * their names. From starts with the struct's defaults, passes them to the config getters as
 * fallbacks, and so keeps the default values in the header. Name lookups in both directions read
 * one table.
 */
#include "vendors/mediation/MediationBehaviour.h"

#include "engine/core/Log.h"

namespace shoal::vendors {
namespace {

constexpr double kLongestDelay = 600.0;
constexpr double kHighestRevenue = 100.0;
constexpr std::size_t kMostFailureCodes = 16;

// A new policy needs a row in the table below: without one its name cannot be configured and
// AdShowPolicyName gives "watch" for it.
struct PolicyName {
    AdShowPolicy policy;
    std::string_view name;
};

constexpr PolicyName kPolicies[] = {{AdShowPolicy::Player, "player"},
                                    {AdShowPolicy::Watch, "watch"},
                                    {AdShowPolicy::CloseEarly, "close-early"},
                                    {AdShowPolicy::FailToDisplay, "fail"}};

// Keeps the order of the entries and skips those without a "code": [{"code": 204}, {}, {"code":
// -1}] gives 204, -1. If nothing is left the fallback is returned, so the result is never empty as
// long as the fallback is not. The fallback must hold at least one code, because front() is taken
// from it.
std::vector<std::int32_t> FailureCodes(const VendorConfig& config,
                                       const std::vector<std::int32_t>& fallback) {
    std::vector<std::int32_t> codes;
    for (const VendorConfig& entry : config.Sections("failures", kMostFailureCodes)) {
        if (entry.Has("code")) {
            codes.push_back(static_cast<std::int32_t>(
                entry.Integer("code", fallback.front(), INT32_MIN, INT32_MAX)));
        }
    }
    return codes.empty() ? fallback : codes;
}

}  // namespace

// Exact match: "close-early" is found, "CloseEarly" is not and gives nullopt, which lets the
// caller choose its own fallback.
std::optional<AdShowPolicy> AdShowPolicyNamed(std::string_view name) {
    for (const auto& entry : kPolicies) {
        if (entry.name == name) {
            return entry.policy;
        }
    }
    return std::nullopt;
}

std::string_view AdShowPolicyName(AdShowPolicy policy) {
    for (const auto& entry : kPolicies) {
        if (entry.policy == policy) {
            return entry.name;
        }
    }
    return "watch";
}

MediationBehaviour MediationBehaviour::From(const VendorConfig& config) {
    MediationBehaviour b;
    b.initializeSeconds =
        config.Number("initializeSeconds", b.initializeSeconds, 0.0, kLongestDelay);
    b.initializeFails = config.Flag("initializeFails", b.initializeFails);
    b.countryCode = config.Text("countryCode", b.countryCode, 8);
    b.tablet = config.Flag("tablet", b.tablet);
    b.loadSeconds = config.Number("loadSeconds", b.loadSeconds, 0.0, kLongestDelay);
    b.fillRate = config.Number("fillRate", b.fillRate, 0.0, 1.0);
    b.failureCodes = FailureCodes(config, b.failureCodes);
    b.networkName = config.Text("networkName", b.networkName, 128);
    b.interstitialRevenue =
        config.Number("interstitialRevenue", b.interstitialRevenue, 0.0, kHighestRevenue);
    b.rewardedRevenue = config.Number("rewardedRevenue", b.rewardedRevenue, 0.0, kHighestRevenue);
    b.bannerRevenue = config.Number("bannerRevenue", b.bannerRevenue, 0.0, kHighestRevenue);
    b.mrecRevenue = config.Number("mrecRevenue", b.mrecRevenue, 0.0, kHighestRevenue);
    // The lower bound is 1.0 here, unlike the 0.0 of the other durations, so a zero refresh
    // interval is outside the range.
    b.bannerRefreshSeconds =
        config.Number("bannerRefreshSeconds", b.bannerRefreshSeconds, 1.0, kLongestDelay);
    b.closableSeconds = config.Number("closableSeconds", b.closableSeconds, 0.0, kLongestDelay);
    b.rewardSeconds = config.Number("rewardSeconds", b.rewardSeconds, 0.0, kLongestDelay);
    const std::string policy = config.Text("showPolicy", "watch", 32);
    if (const auto named = AdShowPolicyNamed(policy)) {
        b.showPolicy = *named;
    } else {
        // b.showPolicy is left untouched, so the struct's default, Watch, applies as the message
        // says.
        engine::Log::Error(config.Source() +
                           ": \"showPolicy\" must be player, watch, "
                           "close-early or fail; using watch");
    }
    // The range 0 to 4294967295 is exactly that of the 32-bit seed, so the cast loses nothing.
    b.seed = static_cast<std::uint32_t>(config.Integer("seed", b.seed, 0, UINT32_MAX));
    return b;
}

MediationBehaviour ParseMediationBehaviour(std::string_view text) {
    return MediationBehaviour::From(VendorConfig::Parse(text, "mediation.json"));
}

}  // namespace shoal::vendors

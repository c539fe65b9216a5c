/*
 * Derives a campaign type from the tags in an attributed campaign's name. The constructor requests
 * the attribution, and the answer passes through UpdateCampaignType to Classify, whose result is
 * stored atomically for readers on other threads. A later update replaces the earlier result.
 */
#include "sdk/core/UAService.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

#include "platform/Vendors.h"

namespace shoal::sdk {

void AdjustAttributionSource::RequestAttribution(
    std::function<void(const std::optional<Attribution>&)> onAnswer) {
    platform::Vendors::Adjust().GetAttribution(std::move(onAnswer));
}

UAService::UAService(IAttributionSource* attributionSource) {
    if (attributionSource != nullptr) {
        attributionSource->RequestAttribution(
            [this](const std::optional<Attribution>& attribution) {
                UpdateCampaignType(attribution);
            });
    }
}

// No attribution or an empty campaign name means Organic, while a name without a known tag means
// Unknown. "summer_cpi_us" is raised to "SUMMER_CPI_US", contains "_CPI_" and gives CPI_CPM.
CampaignType UAService::Classify(const std::optional<Attribution>& attribution) {
    if (!attribution || attribution->campaign.empty()) {
        return CampaignType::Organic;
    }
    std::string name = attribution->campaign;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // Order matters: a name carrying several tags takes the first that matches.
    static const std::array<std::pair<const char*, CampaignType>, 7> tags{{
        {"_CPI_", CampaignType::CPI_CPM},
        {"_CPM_", CampaignType::CPI_CPM},
        {"_AD_ROAS_", CampaignType::AD_ROAS},
        {"_IAP_", CampaignType::IAP},
        {"_BLD_ROAS_", CampaignType::BLENDED},
        {"_CPA_", CampaignType::CPA_CPE},
        {"_CPE_", CampaignType::CPA_CPE},
    }};
    for (const auto& [tag, type] : tags) {
        // The underscores are part of the tag, so "CPI_US" does not match. "X_IAP_CPA_Y" matches
        // two tags and gives IAP, which stands earlier.
        if (name.find(tag) != std::string::npos) {
            return type;
        }
    }
    return CampaignType::Unknown;
}

void UAService::UpdateCampaignType(const std::optional<Attribution>& attribution) {
    _campaignType = Classify(attribution);
}

}  // namespace shoal::sdk

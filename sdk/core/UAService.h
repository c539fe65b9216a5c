#pragma once

#include <atomic>
#include <optional>

#include "sdk/core/Attribution.h"

namespace shoal::sdk {

enum class CampaignType {
    CPI_CPM = 0,
    AD_ROAS = 1,
    IAP = 2,
    BLENDED = 3,
    CPA_CPE = 4,
    Unknown = 5,
    Organic = 6,
};

class IUAService {
  public:
    virtual ~IUAService() = default;
    virtual void UpdateCampaignType(const std::optional<Attribution>& attribution) = 0;
};

class UAService final : public IUAService {
  public:
    // Without an attribution source the campaign stays Unknown until UpdateCampaignType is called.
    explicit UAService(IAttributionSource* attributionSource);

    static CampaignType Classify(const std::optional<Attribution>& attribution);

    void UpdateCampaignType(const std::optional<Attribution>& attribution) override;
    CampaignType GetCampaignType() const { return _campaignType.load(); }

  private:
    // The attribution SDK may answer on its own thread.
    std::atomic<CampaignType> _campaignType{CampaignType::Unknown};
};

}  // namespace shoal::sdk

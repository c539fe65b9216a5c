#pragma once

#include <functional>
#include <optional>
#include <string>

namespace shoal::sdk {

// What the attribution SDK knows about how this install was acquired.
struct Attribution {
    std::string network;
    std::string campaign;
    std::string creative;
    std::string adgroup;
    std::string trackerToken;
    std::optional<double> cost;
    std::string costCurrency;
};

// The attribution SDK as the user-acquisition service sees it: it answers, possibly later and on
// another thread, with the current attribution or with none.
class IAttributionSource {
  public:
    virtual ~IAttributionSource() = default;
    virtual void RequestAttribution(
        std::function<void(const std::optional<Attribution>&)> onAnswer) = 0;
};

}  // namespace shoal::sdk

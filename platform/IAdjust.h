#pragma once

#include <functional>
#include <optional>
#include <string>

namespace shoal::platform {

// How the attribution SDK says this install was acquired.
struct AdjustAttribution {
    std::string network;
    std::string campaign;
    std::string creative;
    std::string adgroup;
    std::string trackerToken;
    std::optional<double> cost;
    std::string costCurrency;
};

struct AdjustAdRevenue {
    std::string source;
    double revenue = 0.0;
    std::string currency;
    std::string network;
    std::string adUnit;
    std::string placement;
};

struct AdjustStart {
    std::string appToken;
    std::string environment;  // "production" or "sandbox"
    // Called on the attribution SDK's own thread whenever the attribution changes.
    std::function<void(const AdjustAttribution&)> onAttributionChanged;
};

// The attribution SDK. Every answer arrives later, on the SDK's own thread.
class IAdjust {
  public:
    virtual ~IAdjust() = default;
    virtual void AddGlobalCallbackParameter(const std::string& key, const std::string& value) = 0;
    virtual void Start(const AdjustStart& start) = 0;
    virtual void IsEnabled(std::function<void(bool)> onAnswer) = 0;
    virtual void GetAdid(std::function<void(const std::string&)> onAnswer) = 0;
    // The current attribution, or none while the SDK has none.
    virtual void GetAttribution(
        std::function<void(const std::optional<AdjustAttribution>&)> onAnswer) = 0;
    virtual void TrackEvent(const std::string& eventToken) = 0;
    virtual void TrackAdRevenue(const AdjustAdRevenue& revenue) = 0;
};

}  // namespace shoal::platform

#pragma once

#include <functional>
#include <optional>

#include "platform/IAdjust.h"

namespace shoal::sdk {

// What the attribution SDK knows about how this install was acquired.
using Attribution = platform::AdjustAttribution;

// The attribution SDK as the user-acquisition service sees it: it answers, possibly later and on
// another thread, with the current attribution or with none.
class IAttributionSource {
  public:
    virtual ~IAttributionSource() = default;
    virtual void RequestAttribution(
        std::function<void(const std::optional<Attribution>&)> onAnswer) = 0;
};

// Adjust, once it is installed, as the source of attribution.
class AdjustAttributionSource final : public IAttributionSource {
  public:
    void RequestAttribution(
        std::function<void(const std::optional<Attribution>&)> onAnswer) override;
};

}  // namespace shoal::sdk

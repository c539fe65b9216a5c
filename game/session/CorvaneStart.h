#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace shoal::game {

// Tells the SDK's analytics that a region has started, with the region's level number.
class CorvaneStart final : public engine::Component {
    SHOAL_COMPONENT(CorvaneStart)

  public:
    std::int32_t Level = 0;  // set by the scene

  protected:
    void OnStarted() override;
};

}  // namespace shoal::game

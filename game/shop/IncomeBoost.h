#pragma once

#include "engine/core/Event.h"
#include "game/shop/PriceChanger.h"

namespace shoal::game {

// Makes every boat of the region fish faster with each level; it has no maximum.
class IncomeBoost : public PriceChanger {
    SHOAL_COMPONENT(IncomeBoost)
  public:
    float _speedByLevel = 0.02f;

    static inline engine::Event<> OnSpeedBoost;

    // Fishing-speed factor (1 + _speedByLevel)^Level.
    float Boost() const;

    void Buy() override;
};

}  // namespace shoal::game

/*
 * Compounds the level into a speed factor and raises its event after the level has risen.
 */
#include "game/shop/IncomeBoost.h"

#include <cmath>

namespace shoal::game {

float IncomeBoost::Boost() const {
    return std::pow(1.0f + _speedByLevel, static_cast<float>(Level()));
}

void IncomeBoost::Buy() {
    PriceChanger::Buy();
    OnSpeedBoost.Raise();
}

}  // namespace shoal::game

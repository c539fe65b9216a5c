#pragma once

#include "engine/core/Runtime.h"

namespace shoal::game {
class FreeMoney;
class SpeedUpController;
}  // namespace shoal::game

namespace shoal::content {

struct AdRewardsUi {
    game::FreeMoney* freeMoney = nullptr;
    game::SpeedUpController* speed = nullptr;
};

// The ad-paid and small extras of a region's screen: the free-money button, the interstitial
// timer with its cover, the game-speed buttons, the rate button and the suitcase with its panel.
AdRewardsUi BuildAdRewards(engine::Runtime& runtime, engine::GameObject& canvas);

}  // namespace shoal::content

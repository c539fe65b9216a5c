#pragma once

#include "content/scenes/RegionData.h"
#include "engine/core/Runtime.h"

namespace shoal::engine {
class Canvas;
}  // namespace shoal::engine

namespace shoal::game {
class BoatMerger;
class BoatSeller;
class FishOpener;
class FishSeller;
class IncomeBoost;
class MoneyDrawer;
class OpenRegionIncomer;
class RegionReturner;
class RegionSeller;
}  // namespace shoal::game

namespace shoal::content {

// The region's screen: the wallet, the four shop buttons, the region and return buttons, the
// new-fish panel, the income labels, the play timer and the player's rising money texts.
struct RegionUi {
    engine::Canvas* canvas = nullptr;
    game::BoatSeller* boatSeller = nullptr;
    game::BoatMerger* boatMerger = nullptr;
    game::FishSeller* fishSeller = nullptr;
    game::IncomeBoost* incomeBoost = nullptr;
    // None in the last region: there is no region after it to sell.
    game::RegionSeller* regionSeller = nullptr;
    game::RegionReturner* regionReturner = nullptr;
    game::FishOpener* fishOpener = nullptr;
    game::OpenRegionIncomer* incomes = nullptr;
    game::MoneyDrawer* playerMoneyTexts = nullptr;
};

RegionUi BuildRegionUi(engine::Runtime& runtime, const RegionData& region, bool sellsNextRegion);

}  // namespace shoal::content

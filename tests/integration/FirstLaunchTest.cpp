#include "tests/integration/GameSession.h"

#include "game/boats/BoatEllipseMoverCreator.h"
#include "game/boats/BoatMerger.h"
#include "game/boats/BoatSeller.h"
#include "game/session/Level.h"
#include "game/session/Money.h"
#include "game/shop/FishSeller.h"
#include "game/shop/IncomeBoost.h"

namespace shoal::integration {
namespace {

using FirstLaunchTest = GameSession;

TEST_F(FirstLaunchTest, AnEmptyStoreOpensTheFirstRegionWithFortyInTheWallet) {
    Launch();

    EXPECT_EQ(Region(), "Lake1");
    EXPECT_EQ(game::Money::Value(), 40.0f);
    EXPECT_EQ(prefs.GetString(game::Level::LastLevelKey), "Lake1");
    EXPECT_EQ(game::Level::GetNameOpenLevel(), std::vector<std::string>{"Lake1"});
}

TEST_F(FirstLaunchTest, EveryButtonStartsAtLevelZeroAtItsStartPrice) {
    Launch();
    const content::RegionData& tuning = Lake1();
    const struct {
        game::PriceChanger& button;
        float startPrice;
    } buttons[] = {{Find<game::BoatSeller>(), tuning.boatSeller.startPrice},
                   {Find<game::BoatMerger>(), tuning.boatMerger.startPrice},
                   {Find<game::FishSeller>(), tuning.fishSeller.startPrice},
                   {Find<game::IncomeBoost>(), tuning.incomeBoost.startPrice}};
    for (const auto& [button, startPrice] : buttons) {
        SCOPED_TRACE(button.TypeName());
        EXPECT_EQ(button.Level(), 0);
        EXPECT_EQ(button.CurrentPrice(), startPrice);
    }
}

TEST_F(FirstLaunchTest, TheLanesStartEmptyAndTheMergeButtonHidden) {
    Launch();

    for (game::BoatEllipseCase* lane : Find<game::BoatEllipseMoverCreator>().Lanes()) {
        EXPECT_TRUE(lane->boats.empty()) << "lane " << lane->number;
    }
    EXPECT_EQ(Find<game::BoatEllipseMoverCreator>().Lanes().size(), Lake1().lanes.size());
    EXPECT_FALSE(Find<game::BoatMerger>()._root->activeSelf());
}

}  // namespace
}  // namespace shoal::integration

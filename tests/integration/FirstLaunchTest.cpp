/*
 * Launches the game on an empty store and checks what a new player finds: the first region, the
 * starting wallet, the untouched buttons and the tutorial. There is no launch in a SetUp, so each
 * test asks for one with NotYetSeen; the default would mark the tutorial as seen and skip it.
 * Expected prices and lane counts come from the region's tuning data, so the tests follow a change
 * of tuning.
 */
#include "tests/integration/GameSession.h"

#include "game/boats/BoatEllipseMoverCreator.h"
#include "game/boats/BoatMerger.h"
#include "game/boats/BoatSeller.h"
#include "game/fishing/FishSwim.h"
#include "game/presentation/StudyFishing.h"
#include "game/session/Level.h"
#include "game/session/Money.h"
#include "game/shop/FishSeller.h"
#include "game/shop/IncomeBoost.h"

namespace shoal::integration {
namespace {

using FirstLaunchTest = GameSession;

TEST_F(FirstLaunchTest, AnEmptyStoreOpensTheFirstRegionWithFortyInTheWallet) {
    Launch(Tutorial::NotYetSeen);

    EXPECT_EQ(Region(), "Lake1");
    EXPECT_EQ(game::Money::Value(), 40.0f);
    EXPECT_EQ(prefs.GetString(game::Level::LastLevelKey), "Lake1");
    EXPECT_EQ(game::Level::GetNameOpenLevel(), std::vector<std::string>{"Lake1"});
}

TEST_F(FirstLaunchTest, EveryButtonStartsAtLevelZeroAtItsStartPrice) {
    Launch(Tutorial::NotYetSeen);
    const content::RegionData& tuning = Lake1();
    const struct {
        // A reference to the shared base class lets one loop check four different button types;
        // the trace in the loop names the one that failed.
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

TEST_F(FirstLaunchTest, TheTutorialSellsTheFirstBoatThenAsksForACatch) {
    ASSERT_LE(Lake1().boatSeller.startPrice, game::Money::StartAmount)
        << "the starting wallet must pay for the boat the tutorial sells";
    Launch(Tutorial::NotYetSeen);
    auto& tutorial = Find<game::StudyBoatSeller>();
    ASSERT_TRUE(tutorial._rootStudyBuy->activeSelf());
    EXPECT_FALSE(tutorial._ellipseMover->activeSelf()) << "the lanes wait behind the hint";
    // The game is held at the frozen time scale while the buy hint is up, and the tap on the hint
    // both buys the boat and sets the scale back to 1.
    EXPECT_EQ(runtime().time().timeScale, game::StudyBoatSeller::FrozenTimeScale);

    Tap(*tutorial._rootStudyBuy);
    EXPECT_EQ(game::Money::Value(), game::Money::StartAmount - Lake1().boatSeller.startPrice);
    EXPECT_EQ(Find<game::BoatSeller>().Level(), 1);
    EXPECT_EQ(runtime().time().timeScale, 1.0f);
    // The half second is a margin of 25 frames past the delay, so the check does not depend on the
    // exact frame in which the fish hint appears.
    Seconds(game::StudyBoatSeller::FishHintDelaySeconds + 0.5);
    ASSERT_TRUE(tutorial._rootStudyFishUI->activeSelf());

    const float wallet = game::Money::Value();
    const game::FishSwim& fish = *tutorial._rootStudyFish->SpawnedFish().front();
    HoldPointerOn(fish);

    // The comparison is exact, so nothing but the catch may pay into the wallet during the two
    // frames of the held and lifted pointer.
    EXPECT_EQ(game::Money::Value(), wallet + static_cast<float>(fish.Price()));
    EXPECT_FALSE(tutorial._rootStudyFishUI->activeSelf());
    ASSERT_TRUE(tutorial._ellipseMover->activeSelf()) << "the lanes come back after the catch";
    const std::vector<game::BoatEllipseCase*> lanes = Find<game::BoatEllipseMoverCreator>().Lanes();
    EXPECT_EQ(lanes.size(), Lake1().lanes.size());
    // The boat sold by the tutorial was bought while the lanes were hidden, and must be on the
    // inner lane when they return.
    EXPECT_EQ(lanes.front()->boats.size(), 1u);
    EXPECT_FALSE(Find<game::BoatMerger>()._root->activeSelf());
    // The flag is stored as the integer 1 behind the boolean prefix, the same form that Launch
    // writes for a player who has seen the tutorial.
    EXPECT_EQ(prefs.GetInt(std::string(game::CustomPrefs::BoolPrefix) + "IsStudyBoatSeller"), 1);
}

}  // namespace
}  // namespace shoal::integration

#include "tests/integration/GameSession.h"

#include <cmath>

#include "game/boats/Boat.h"
#include "game/boats/BoatEllipseMoverCreator.h"
#include "game/boats/BoatFisher.h"
#include "game/fishing/FishOpener.h"
#include "game/session/Level.h"
#include "game/session/Money.h"
#include "game/shop/FishSeller.h"
#include "game/shop/IncomeBoost.h"

namespace shoal::integration {
namespace {

constexpr int BoatsOnLane[] = {2, 1, 1};

// A region that already has boats on its first three lanes and a rich wallet.
class IncomeTest : public GameSession {
  protected:
    void SetUp() override {
        prefs.SetFloat(game::Money::SaveKey, 1.0e7f);
        for (std::size_t lane = 0; lane < std::size(BoatsOnLane); ++lane) {
            prefs.SetInt("Lake1fksjfkhsasd3141k" + std::to_string(lane), BoatsOnLane[lane]);
        }
        Launch();
    }

    int StoredIncome() const {
        return prefs.GetInt(std::string(game::Level::IncomeKey) + "Lake1", -1);
    }

    // What the wallet gained per second over `seconds` of play. A boat pays a whole cycle's
    // catch at once, so the figure may be off by one cycle of every boat.
    double EarnedPerSecond(double seconds) {
        const double before = game::Money::Value();
        Seconds(seconds);
        return (game::Money::Value() - before) / seconds;
    }
    double OneCycleOfEveryBoat() {
        double pay = 0.0;
        for (game::BoatEllipseCase* lane : Find<game::BoatEllipseMoverCreator>().Lanes()) {
            for (game::Boat* boat : lane->boats) {
                pay += boat->Fisher()->PayPerCycle();
            }
        }
        return pay;
    }

    void BuyFishGroup() {
        Tap(Find<game::FishSeller>().gameObject());
        // The new-fish panel waits for a tap.
        Tap(*Find<game::FishOpener>()._root);
    }
    void BuyBoost() { Tap(Find<game::IncomeBoost>().gameObject()); }
};

// Before any purchase a boat earns the money per second its tuning gives it.
TEST_F(IncomeTest, TheRegionStoresWhatItsBoatsEarnOneFrameAfterItStarts) {
    double tuned = 0.0;
    for (std::size_t lane = 0; lane < std::size(BoatsOnLane); ++lane) {
        tuned += BoatsOnLane[lane] * Lake1().boats[lane].moneyPerSecond;
    }
    EXPECT_EQ(StoredIncome(), static_cast<int>(tuned));
}

struct PurchaseCase {
    const char* name;
    int fishGroups;
    int boosts;
};

class IncomePurchaseTest : public IncomeTest, public ::testing::WithParamInterface<PurchaseCase> {
  protected:
    void Buy() {
        for (int i = 0; i < GetParam().fishGroups; ++i) {
            BuyFishGroup();
        }
        for (int i = 0; i < GetParam().boosts; ++i) {
            BuyBoost();
        }
        ASSERT_EQ(Find<game::FishSeller>().Level(), GetParam().fishGroups);
        ASSERT_EQ(Find<game::IncomeBoost>().Level(), GetParam().boosts);
    }
};

// A fish group adds its share to every catch and a boost speeds every boat up, each by its
// tuning, as the wallet sees it.
TEST_P(IncomePurchaseTest, EachPurchaseRaisesWhatTheBoatsPayByItsTuning) {
    constexpr double kSeconds = 600.0;
    const double before = EarnedPerSecond(kSeconds);
    Buy();
    const double after = EarnedPerSecond(kSeconds);
    const double factor = std::pow(1.0 + Lake1().fishAddByLevel, GetParam().fishGroups) *
                          std::pow(1.0 + Lake1().speedByLevel, GetParam().boosts);
    // One cycle of every boat, at either end of either measurement.
    const double slack = 2.0 * OneCycleOfEveryBoat() / kSeconds / before;
    EXPECT_NEAR(after / before, factor, factor * slack) << "earned " << before << " then " << after;
}

// What the region stores is what pays for the time away, so it must be what the boats earn.
TEST_P(IncomePurchaseTest, TheStoredIncomeIsWhatTheBoatsPayIntoTheWallet) {
    Buy();
    constexpr double kSeconds = 600.0;
    const double earned = EarnedPerSecond(kSeconds);
    // The store keeps whole money per second.
    EXPECT_NEAR(StoredIncome(), earned, 1.0 + OneCycleOfEveryBoat() / kSeconds);
}

INSTANTIATE_TEST_SUITE_P(Purchases, IncomePurchaseTest,
                         ::testing::Values(PurchaseCase{"nothing", 0, 0},
                                           PurchaseCase{"two_fish_groups", 2, 0},
                                           PurchaseCase{"three_boosts", 0, 3},
                                           PurchaseCase{"fish_groups_and_boosts", 2, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shoal::integration

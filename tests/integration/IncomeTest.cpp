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

    // What the boats earn per second, in the single precision the boats compute in.
    static float BoatIncome(int fishLevel, int boostLevel) {
        const content::RegionData& tuning = Lake1();
        const float fishBoost =
            std::pow(1.0f + tuning.fishAddByLevel, static_cast<float>(fishLevel));
        const float speedBoost =
            std::pow(1.0f + tuning.speedByLevel, static_cast<float>(boostLevel));
        float income = 0.0f;
        for (std::size_t lane = 0; lane < std::size(BoatsOnLane); ++lane) {
            const content::BoatData& boat = tuning.boats[lane];
            for (int i = 0; i < BoatsOnLane[lane]; ++i) {
                income += boat.time * boat.moneyPerSecond * fishBoost / (boat.time / speedBoost);
            }
        }
        return income;
    }

    void BuyFishGroup() {
        Tap(Find<game::FishSeller>().gameObject());
        // The new-fish panel waits for a tap.
        Tap(*Find<game::FishOpener>()._root);
    }
    void BuyBoost() { Tap(Find<game::IncomeBoost>().gameObject()); }
};

TEST_F(IncomeTest, TheRegionStoresWhatItsBoatsEarnOneFrameAfterItStarts) {
    EXPECT_EQ(StoredIncome(), static_cast<int>(BoatIncome(0, 0)));
}

TEST_F(IncomeTest, EveryFishGroupAndEveryBoostRaisesTheStoredIncome) {
    enum class Purchase { FishGroup, Boost };
    const Purchase purchases[] = {Purchase::FishGroup, Purchase::Boost, Purchase::FishGroup,
                                  Purchase::Boost, Purchase::Boost};
    int fishLevel = 0;
    int boostLevel = 0;
    for (Purchase purchase : purchases) {
        if (purchase == Purchase::FishGroup) {
            BuyFishGroup();
            ++fishLevel;
        } else {
            BuyBoost();
            ++boostLevel;
        }
        SCOPED_TRACE("fish level " + std::to_string(fishLevel) + ", boost level " +
                     std::to_string(boostLevel));
        ASSERT_EQ(Find<game::FishSeller>().Level(), fishLevel);
        ASSERT_EQ(Find<game::IncomeBoost>().Level(), boostLevel);
        EXPECT_EQ(StoredIncome(), static_cast<int>(BoatIncome(fishLevel, boostLevel)));
    }
}

TEST_F(IncomeTest, TheBoatsPayTheirIncomeIntoTheWallet) {
    BuyFishGroup();
    BuyBoost();
    constexpr double seconds = 120.0;
    float oneCyclePerBoat = 0.0f;
    for (game::BoatEllipseCase* lane : Find<game::BoatEllipseMoverCreator>().Lanes()) {
        for (game::Boat* boat : lane->boats) {
            oneCyclePerBoat += boat->Fisher()->PayPerCycle();
        }
    }
    const float wallet = game::Money::Value();

    Seconds(seconds);

    const double expected = static_cast<double>(BoatIncome(1, 1)) * seconds;
    EXPECT_NEAR(game::Money::Value() - wallet, expected, oneCyclePerBoat)
        << "without a boost the boats would earn " << BoatIncome(1, 0) * seconds;
}

}  // namespace
}  // namespace shoal::integration

/*
 * Travels between the first two regions and checks what each trip does to the wallet, the saved
 * keys and the region on screen. SetUp writes a save and launches on it, so every test begins in
 * the first region with the region button ready. A region pays its stored income once on arrival
 * in the next one and then every second, so tests read the wallet at a chosen moment and compare
 * exact sums from there. Frames are stepped after a tap, since a new region does not start within
 * it.
 */
#include "tests/integration/GameSession.h"

#include "engine/ui/Text.h"
#include "game/session/CustomPrefs.h"
#include "game/session/IncomeDisplay.h"
#include "game/session/Level.h"
#include "game/session/Money.h"
#include "game/session/OpenRegionIncomer.h"
#include "game/shop/RegionReturner.h"
#include "game/shop/RegionSeller.h"

namespace shoal::integration {
namespace {

// What stays in the wallet once the price is paid.
constexpr float SpareMoney = 100.0f;

// The first region with two boats, enough money for the second region, and the region button
// already earned by half a minute of play.
class RegionTravelTest : public GameSession {
  protected:
    // The preferences are filled before the launch, as the game reads its save when it starts.
    void SetUp() override {
        prefs.SetFloat(game::Money::SaveKey, Lake1().regionPrice + SpareMoney);
        prefs.SetFloat(game::RegionSeller::CurrentTime, game::RegionSeller::TimeBeforeShow + 1.0f);
        prefs.SetInt("Lake1fksjfkhsasd3141k0", 1);
        prefs.SetInt("Lake1fksjfkhsasd3141k1", 1);
        Launch();
    }

    void BuyNextRegion() {
        game::RegionSeller& seller = Find<game::RegionSeller>();
        ASSERT_TRUE(seller._root->activeSelf());
        Tap(*seller._root);
        // The new region is built at the end of the tap's frame and starts in the next.
        Frames(2);
    }

    // The fallback of -1 tells an income that was never stored from a stored income of 0.
    int Lake1Income() const {
        return prefs.GetInt(std::string(game::Level::IncomeKey) + "Lake1", -1);
    }
};

TEST_F(RegionTravelTest, BuyingTheNextRegionChargesItsPriceAndTravelsThere) {
    // Read after the launch and before the tap. From a wallet of price + 100 and an income of 7,
    // the trip must leave 107.
    const float wallet = game::Money::Value();

    BuyNextRegion();

    EXPECT_EQ(Region(), "Lake2");
    EXPECT_EQ(game::Money::Value(),
              wallet - Lake1().regionPrice + static_cast<float>(Lake1Income()))
        << "the price is paid, and the first region pays its income once at arrival";
    EXPECT_TRUE(prefs.GetInt(std::string(game::CustomPrefs::BoolPrefix) +
                             game::RegionSeller::IsBuyNextRegion + "Lake1") == 1);
    EXPECT_EQ(game::Level::GetNameOpenLevel(), (std::vector<std::string>{"Lake1", "Lake2"}));
    EXPECT_EQ(prefs.GetString(game::Level::LastLevelKey), "Lake2");
}

TEST_F(RegionTravelTest, TheFirstRegionPaysItsSavedIncomeEverySecondInTheSecond) {
    const int income = Lake1Income();
    // With no income the payments below would add nothing, and the test would pass without showing
    // them.
    ASSERT_GT(income, 0);
    BuyNextRegion();
    // Taken after arrival, so the single payment made on arriving is already in it and only the
    // per-second ones are counted.
    const float arrived = game::Money::Value();

    // A little over ten seconds: ten more payments, whatever the frames' rounding.
    Seconds(10.5);

    EXPECT_EQ(game::Money::Value(), arrived + 10.0f * static_cast<float>(income));
    std::vector<std::string> labels;
    for (engine::Transform* child : Find<game::OpenRegionIncomer>().transform().children()) {
        labels.push_back(child->gameObject().GetComponent<game::IncomeDisplay>()->_text->text);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"$" + std::to_string(income) + "/sec", "$0/sec"}))
        << "the first region's label, then the second's own";
}

TEST_F(RegionTravelTest, TheReturnButtonGoesBackAndTheBoughtRegionButtonTravelsForFree) {
    // Asked of the runtime directly, because here the object is expected to be absent.
    EXPECT_EQ(runtime().FindObjectOfType<game::RegionReturner>(), nullptr)
        << "the first region has no way back";
    BuyNextRegion();

    Tap(Find<game::RegionReturner>().gameObject());
    Frames(2);
    ASSERT_EQ(Region(), "Lake1");

    // The wallet is read again in the first region, so the price paid on the first trip plays no
    // part in the sum.
    const float wallet = game::Money::Value();
    Tap(*Find<game::RegionSeller>()._root);
    Frames(1);
    EXPECT_EQ(Region(), "Lake2");
    EXPECT_EQ(game::Money::Value(), wallet + static_cast<float>(Lake1Income()))
        << "only the first region's income arrives; the trip costs nothing";
}

TEST_F(RegionTravelTest, AnUnaffordableRegionStaysClosed) {
    // One coin short of the price. The wallet must come out unchanged, which rules out both a
    // charge and an arrival payment.
    game::Money::SetValue(Lake1().regionPrice - 1.0f);

    Tap(*Find<game::RegionSeller>()._root);
    Frames(2);

    EXPECT_EQ(Region(), "Lake1");
    EXPECT_EQ(game::Money::Value(), Lake1().regionPrice - 1.0f);
}

}  // namespace
}  // namespace shoal::integration

/*
 * Checks the button that sells the way to the next region and the one that leads back. The fixture
 * uses one builder for all three lake scenes, so the regions differ by scene name and build index
 * alone. Tests put the saved state in place, start a region, move time on in fixed steps and tap
 * the buttons directly. They then read the outcome from the button's looks, the balance, the
 * preferences and the active scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/session/Money.h"
#include "game/shop/RegionReturner.h"
#include "game/shop/RegionSeller.h"

namespace shoal::game {
namespace {

// The preference key that marks a purchase. It ends in the name of the region where the button
// stands, not the one it leads to. It has to match the key the button writes character for
// character, the leading space included.
constexpr const char* BoughtFromLake1 =
    " kslfnsdkflnsdlfksdnlfkvsdflvfsflknkshjsbaet34g5.hw3gvrsgLake1";
// A quarter has an exact binary value, so sums of these steps carry no rounding error and a test
// can stop at exactly 30 seconds.
constexpr float quarter = 0.25f;

// Three regions (build indices 1 to 3), each with a region button priced 100 and a return
// button.
class RegionSellerTest : public testing::GameFixture {
  protected:
    // Preferences that the region should find at its start have to be set before this call.
    void StartIn(int buildIndex) {
        auto lake = [this](engine::Runtime& rt) {
            engine::GameObject& object = rt.CreateObject("RegionButton");
            // The builder runs again whenever a lake is loaded, so after travelling this points to
            // the button of the new region.
            seller = &object.AddComponent<RegionSeller>();
            seller->_price = 100.0f;
            seller->AdImage = &rt.CreateObject("Ad", &object.transform());
            seller->_text =
                &rt.CreateObject("Price", &object.transform()).AddComponent<engine::Text>();
            seller->_disableOnOpen = {&rt.CreateObject("Lock", &object.transform()),
                                      &rt.CreateObject("Arrow", &object.transform())};
            // The hidden root is a child, which leaves the object with the seller active and able
            // to count play time before the button is shown.
            seller->_root = &rt.CreateObject("Root", &object.transform());
            seller->_root->SetActive(false);
            seller->_imageBlackOut =
                &rt.CreateObject("Blackout", &object.transform()).AddComponent<engine::Image>();
            seller->_backGround = &object.AddComponent<engine::Image>();
            seller->_backGroundDefault = "region";
            seller->_backGroundNoMoney = "region-grey";
            // The first lake gets a return button as well; the test for the first region relies on
            // it being gone after the start.
            rt.CreateObject("ReturnButton").AddComponent<RegionReturner>();
        };
        runtime->scenes().SetBuildList({{"Scenes/Startup.scene", {}},
                                        {"Scenes/Lake1.scene", lake},
                                        {"Scenes/Lake2.scene", lake},
                                        {"Scenes/Lake3.scene", lake}});
        runtime->Boot();
        runtime->scenes().LoadScene(buildIndex);
        Seconds(2 * quarter);  // the load ends the first frame, the region starts in the second
    }

    // Counts unscaled time and runs whole steps, dropping any remainder: 0.6 gives 2 steps, or 0.5
    // seconds, and less than 0.25 gives none.
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / quarter); ++i) {
            runtime->Step(quarter);
        }
    }

    std::string Region() const { return runtime->scenes().activeScene().name; }
    bool LooksGrey() const {
        return seller->_imageBlackOut->enabled() && seller->_backGround->sprite == "region-grey";
    }

    RegionSeller* seller = nullptr;
};

TEST_F(RegionSellerTest, ButtonAppearsOnceThirtySecondsOfPlayAreCounted) {
    prefs.SetFloat("CurrentTime", 12.0f);
    StartIn(1);  // the start frame counts 0.25 s
    // 12 saved, 0.25 from the start frame and 71 steps of 0.25 make exactly 30. The two steps
    // after the check bring the count to 30.5.
    Seconds(17.75f);
    EXPECT_FALSE(seller->_root->activeSelf()) << "exactly 30 s counted is not yet past 30";
    EXPECT_FLOAT_EQ(prefs.GetFloat("CurrentTime"), 30.0f);
    Seconds(2 * quarter);
    EXPECT_TRUE(seller->_root->activeSelf());
}

TEST_F(RegionSellerTest, RaisedTimeScaleShowsTheButtonSoonerInRealTime) {
    prefs.SetFloat("CurrentTime", 12.0f);
    StartIn(1);
    runtime->SetTimeScale(2.0f);
    // The start frame still ran at normal speed, so the count is 12 + 0.25 + 2 * 9.25 = 30.75. At
    // normal speed it would stand at 21.5.
    Seconds(9.25f);
    EXPECT_TRUE(seller->_root->activeSelf());
}

TEST_F(RegionSellerTest, CountIsSavedEveryFrameSoARelaunchContinuesIt) {
    StartIn(1);
    Seconds(10.0f);
    const float counted = prefs.GetFloat("CurrentTime");
    EXPECT_FLOAT_EQ(counted, 10.25f) << "the start frame and 40 more";
    Relaunch();
    StartIn(2);
    // The saved 10.25, the new start frame's 0.25 and 19.5 make exactly 30, which is still hidden;
    // the next half second passes the limit.
    Seconds(19.5f);
    EXPECT_FALSE(seller->_root->activeSelf());
    Seconds(0.5f);
    EXPECT_TRUE(seller->_root->activeSelf()) << "the count is shared by all regions";
}

TEST_F(RegionSellerTest, CountPastThirtyShowsTheButtonAtOnce) {
    prefs.SetFloat("CurrentTime", 30.5f);
    StartIn(1);
    EXPECT_TRUE(seller->_root->activeSelf());
}

TEST_F(RegionSellerTest, PurchaseChargesMarksReportsAndTravels) {
    std::vector<std::string> lines;
    // The handler writes to a local list by reference, so it must be unsubscribed before the test
    // returns. The checks before that point are EXPECT, which do not leave the test early.
    auto logged =
        engine::Log::OnMessage().Subscribe([&](const std::string& text, const std::string&,
                                               engine::LogType) { lines.push_back(text); });
    StartIn(1);
    Money::SetValue(150.0f);
    EXPECT_FALSE(LooksGrey());
    EXPECT_EQ(seller->_text->text, "100");
    seller->OnPointerClick();
    engine::Log::OnMessage().Unsubscribe(logged);
    EXPECT_EQ(Money::Value(), 50.0f);
    EXPECT_EQ(prefs.GetInt(BoughtFromLake1, 0), 1);
    // Bought in the region with build index 1, so the reported number is one higher than the
    // current region's.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Sending data: \nlevel_number - 2, \n"),
              lines.end());
    // The tap only requests the load; the active scene changes as the next frame runs.
    Seconds(quarter);
    EXPECT_EQ(Region(), "Lake2");
}

TEST_F(RegionSellerTest, UnaffordableTapDoesNothing) {
    StartIn(1);
    Money::SetValue(99.0f);
    EXPECT_TRUE(LooksGrey());
    seller->OnPointerClick();
    Seconds(quarter);
    EXPECT_EQ(Money::Value(), 99.0f);
    EXPECT_FALSE(prefs.HasKey(BoughtFromLake1));
    EXPECT_EQ(Region(), "Lake1");
}

TEST_F(RegionSellerTest, BoughtButtonShowsNoPriceNeverGreysAndTravelsFree) {
    // Set before the start, this stands for a purchase made on an earlier visit.
    prefs.SetInt(BoughtFromLake1, 1);
    StartIn(1);
    EXPECT_EQ(seller->_text->text, "");
    EXPECT_FALSE(seller->AdImage->activeSelf());
    for (engine::GameObject* hidden : seller->_disableOnOpen) {
        EXPECT_FALSE(hidden->activeSelf());
    }
    // An empty balance would grey out a button that still had its price of 100.
    Money::SetValue(0.0f);
    EXPECT_FALSE(LooksGrey());
    seller->OnPointerClick();
    Seconds(quarter);
    EXPECT_EQ(Region(), "Lake2");
    EXPECT_EQ(Money::Value(), 0.0f);
}

TEST_F(RegionSellerTest, NotBoughtButtonKeepsItsBadges) {
    StartIn(1);
    EXPECT_TRUE(seller->AdImage->activeSelf());
    EXPECT_TRUE(seller->_disableOnOpen[0]->activeSelf());
}

TEST_F(RegionSellerTest, PurchaseInTheLastRegionIsChargedAndMarkedButLoadsNothing) {
    StartIn(3);
    // A balance equal to the price is enough, and paying leaves exactly 0.
    Money::SetValue(100.0f);
    seller->OnPointerClick();
    Seconds(quarter);
    EXPECT_EQ(Money::Value(), 0.0f);
    EXPECT_EQ(prefs.GetInt(" kslfnsdkflnsdlfksdnlfkvsdflvfsflknkshjsbaet34g5.hw3gvrsgLake3", 0), 1);
    EXPECT_EQ(Region(), "Lake3");
    // The region is bought by now, so this tap needs no money. Index 3 is the last in the build
    // list, and the scene stays as it is.
    seller->OnPointerClick();
    Seconds(quarter);
    EXPECT_EQ(Region(), "Lake3");
}

TEST_F(RegionSellerTest, FirstRegionHasNoReturnButton) {
    StartIn(1);
    EXPECT_EQ(runtime->Find("ReturnButton"), nullptr);
}

TEST_F(RegionSellerTest, ReturnButtonGoesBackOneRegion) {
    StartIn(3);
    engine::GameObject* button = runtime->Find("ReturnButton");
    ASSERT_NE(button, nullptr);
    button->GetComponent<RegionReturner>()->OnPointerClick();
    Seconds(quarter);
    EXPECT_EQ(Region(), "Lake2");
    EXPECT_EQ(runtime->scenes().activeScene().buildIndex, 2);
}

}  // namespace
}  // namespace shoal::game

/*
 * Checks how the wallet is loaded, changed, saved and shown, and how CustomPrefs builds its store
 * keys. Money is reached through static calls, while the tests read the "Money" key in prefs
 * directly to tell the saved amount, which keeps its fraction, from the whole number that Value
 * returns. WalletTest boots the runtime before each test body, so a test about loading must write
 * to prefs, then call Relaunch and Boot again. CustomPrefsTest leaves booting to the test, because
 * one of its tests has to set the build list first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/session/CustomPrefs.h"
#include "game/session/IncomeDisplay.h"
#include "game/session/Money.h"
#include "game/session/MoneyDisplay.h"
#include "game/session/MoneyDisplayHandler.h"

namespace shoal::game {
namespace {

class WalletTest : public testing::GameFixture {
  protected:
    void SetUp() override { runtime->Boot(); }
};

TEST_F(WalletTest, FirstLaunchWithAnEmptyStoreHoldsForty) {
    EXPECT_EQ(Money::Value(), 40.0f);
    EXPECT_EQ(prefs.GetFloat("Money", -1.0f), 40.0f);
}

TEST_F(WalletTest, LaunchReadsTheSavedUnroundedAmount) {
    // The fixture has already booted on an empty store, so this amount takes effect through the
    // second launch below.
    prefs.SetFloat("Money", 13.46f);
    Relaunch();
    runtime->Boot();
    EXPECT_EQ(Money::Value(), 13.0f);
    Money::AddMoney(0.6f);
    EXPECT_EQ(Money::Value(), 13.0f) << "a change starts from the readable amount";
    // The sum starts from the whole 13, not from 13.46: 13 + 0.6 = 13.6 is saved, where the
    // unrounded start would give 14.06. Reading 13.6 back as 13 shows that reads drop the fraction
    // rather than round to the nearest.
    EXPECT_NEAR(prefs.GetFloat("Money"), 13.6f, 1e-5f);
}

// One unusable saved value: store writes it into the preferences, and name becomes the last part
// of the test's name.
struct DamagedWallet {
    const char* name;
    std::function<void(platform::IPreferenceStore&)> store;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// DamagedWallet. Failures then print the name instead of the raw bytes of the struct.
void PrintTo(const DamagedWallet& wallet, std::ostream* out) {
    *out << wallet.name;
}

class DamagedWalletTest : public WalletTest, public ::testing::WithParamInterface<DamagedWallet> {};

TEST_P(DamagedWalletTest, StartsFromFortyWithAnErrorLine) {
    GetParam().store(prefs);
    std::vector<std::string> errors;
    // Subscribed before the relaunch so that an error logged while the wallet loads is caught.
    auto logged = engine::Log::OnMessage().Subscribe(
        [&](const std::string& text, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Error) {
                errors.push_back(text);
            }
        });
    Relaunch();
    runtime->Boot();
    // Must come before the ASSERT below, which returns from the test on failure: the handler holds
    // a reference to the local errors vector and would outlive it.
    engine::Log::OnMessage().Unsubscribe(logged);
    EXPECT_EQ(Money::Value(), 40.0f);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("the saved wallet ")) << errors[0];
}

// Two cases have the wrong stored type and three are floats that cannot be a balance. The integer
// 4432 counts as damaged too, since the wallet is saved as a float. The names become parts of test
// names, so they must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Values, DamagedWalletTest,
    ::testing::Values(
        DamagedWallet{"Text", [](auto& p) { p.SetString("Money", "4432"); }},
        DamagedWallet{"Integer", [](auto& p) { p.SetInt("Money", 4432); }},
        DamagedWallet{
            "NotANumber",
            [](auto& p) { p.SetFloat("Money", std::numeric_limits<float>::quiet_NaN()); }},
        DamagedWallet{"Endless",
                      [](auto& p) { p.SetFloat("Money", std::numeric_limits<float>::infinity()); }},
        DamagedWallet{"Negative", [](auto& p) { p.SetFloat("Money", -5.0f); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WalletTest, BuyingTakesThePriceAndSavesTheUnroundedRest) {
    Money::SetValue(100.0f);
    Money::Buy(86.54f);
    EXPECT_NEAR(prefs.GetFloat("Money"), 13.46f, 1e-4f);
    EXPECT_EQ(Money::Value(), 13.0f);
}

TEST_F(WalletTest, ReadsSaturateAtTheIntegerLimit) {
    Money::SetValue(2.5e9f);
    // The largest 32-bit integer, 2147483647, has no exact float and becomes 2147483648, the
    // ceiling seen here. Adding 1000 leaves the amount above the limit, so the reading stays the
    // same.
    EXPECT_EQ(Money::Value(), 2147483648.0f);
    Money::AddMoney(1000.0f);
    EXPECT_EQ(Money::Value(), 2147483648.0f);
}

TEST_F(WalletTest, ImpossibleRequestsThrowAndChangeNothing) {
    Money::SetValue(50.0f);
    int raised = 0;
    // Counts change events, so the test can show that a refused request is silent as well as
    // without effect on the amount.
    auto subscription = Money::OnMoneyChanged.Subscribe([&] { ++raised; });
    try {
        Money::AddMoney(-1.0f);
        FAIL() << "a negative amount must be refused";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "money < 0");
    }
    try {
        Money::Buy(50.5f);
        FAIL() << "a price above the wallet must be refused";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "FullMoney < 0");
    }
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(Money::Value(), 50.0f);
    // The limit is inclusive: a price equal to the whole wallet can be paid, while 50.5 would
    // leave -0.5.
    EXPECT_TRUE(Money::CanBuy(50.0f));
    EXPECT_FALSE(Money::CanBuy(50.5f));
    Money::OnMoneyChanged.Unsubscribe(subscription);
}

TEST_F(WalletTest, ListenersSeeTheAmountAfterTheChange) {
    Money::SetValue(10.0f);
    float seen = -1.0f;
    // The handler reads the wallet while the event is being raised, so seeing 15 proves that the
    // new amount is in place before listeners are called.
    auto subscription = Money::OnMoneyChanged.Subscribe([&] { seen = Money::Value(); });
    Money::AddMoney(5.0f);
    EXPECT_EQ(seen, 15.0f);
    Money::OnMoneyChanged.Unsubscribe(subscription);
}

TEST(MoneyDisplayHandlerTest, CastMoneyChoosesTheSuffixThenRoundsTiesToEven) {
    struct Case {
        float money;
        const char* text;
    };
    // Amounts under 1000 lose their fraction (999.9 gives 999), and negative ones get no suffix.
    // The suffix is chosen before rounding, so 999950 is 999.95 thousand and becomes 1000k, not
    // 1m. Ties go to the even digit: 1.25 gives 1.2 and 1.35 gives 1.4. Above a billion there is
    // no larger suffix, hence 1000b.
    for (Case c : {Case{0, "0"}, Case{999.9f, "999"}, Case{1000, "1k"}, Case{1250, "1.2k"},
                   Case{1350, "1.4k"}, Case{999950, "1000k"}, Case{1000000, "1m"},
                   Case{2500000000.0f, "2.5b"}, Case{1e12f, "1000b"}, Case{-1500, "-1500"},
                   Case{33, "33"}, Case{8400, "8.4k"}, Case{1897875, "1.9m"}}) {
        EXPECT_EQ(MoneyDisplayHandler::CastMoney(c.money), c.text) << c.money;
    }
}

TEST_F(WalletTest, DisplaysShowTheWalletAndAnIncome) {
    engine::GameObject& hud = runtime->CreateObject("hud");
    auto& text = hud.AddComponent<engine::Text>();
    auto& display = hud.AddComponent<MoneyDisplay>();
    display._text = &text;
    auto& incomeText = hud.AddComponent<engine::Text>();
    auto& income = hud.AddComponent<IncomeDisplay>();
    income._text = &incomeText;
    Money::SetValue(1250.0f);
    // The first text needs a step after the components are added; the later changes are checked
    // without one, as they must show at once.
    runtime->Step(frame);
    EXPECT_EQ(text.text, "1.2k");
    Money::AddMoney(100.0f);
    EXPECT_EQ(text.text, "1.4k");
    income.DisplayIncome(33.0f);
    EXPECT_EQ(incomeText.text, "$33/sec");
    hud.SetActive(false);
    Money::AddMoney(1000.0f);
    EXPECT_EQ(text.text, "1.4k") << "a disabled display no longer follows the wallet";
}

class CustomPrefsTest : public testing::GameFixture {};

TEST_F(CustomPrefsTest, BooleansAreIntegersBehindTheBlankLedPrefix) {
    CustomPrefs::SetBool("Lake2", true);
    EXPECT_EQ(prefs.GetInt(" kslfnsdkflnsdlfksdnlfkvsdflvfsflknLake2", -1), 1);
    EXPECT_FALSE(prefs.HasKey("kslfnsdkflnsdlfksdnlfkvsdflvfsflknLake2"));
    prefs.SetInt(std::string(CustomPrefs::BoolPrefix) + "odd", 2);
    // The fallback is for a missing key. A stored 2 is present but is not 1, so it reads as false
    // even though the fallback is true.
    EXPECT_FALSE(CustomPrefs::GetBool("odd", true)) << "only exactly 1 reads as true";
    EXPECT_TRUE(CustomPrefs::GetBool("missing", true));
    EXPECT_FALSE(CustomPrefs::GetBool("missing", false));
}

TEST_F(CustomPrefsTest, LevelKeysAreBoundToTheActiveRegion) {
    // Set before Boot, with the start-up scene at index 0, so that LoadScene(1) opens Lake1. A
    // requested scene is active only after the next step, which is why a Step follows both loads.
    runtime->scenes().SetBuildList(
        {{"Scenes/Startup.scene", {}}, {"Scenes/Lake1.scene", {}}, {"Scenes/Lake2.scene", {}}});
    runtime->Boot();
    runtime->scenes().LoadScene(1);
    runtime->Step(frame);
    CustomPrefs::SetIntLevel("BoatSeller", 3);
    CustomPrefs::SetBoolLevel("kshjsbaet34g5.hw3gvrsg", true);
    runtime->scenes().LoadScene("Lake2");
    runtime->Step(frame);
    // The region's name is appended to the key, so the 3 saved in Lake1 sits under BoatSellerLake1
    // and Lake2 falls back to 0. Writing 7 here must leave that 3 alone.
    EXPECT_EQ(CustomPrefs::GetIntLevel("BoatSeller", 0), 0);
    CustomPrefs::SetIntLevel("BoatSeller", 7);
    EXPECT_EQ(prefs.GetInt("BoatSellerLake1"), 3);
    EXPECT_EQ(prefs.GetInt("BoatSellerLake2"), 7);
    EXPECT_FALSE(CustomPrefs::GetBoolLevel("kshjsbaet34g5.hw3gvrsg", false));
    EXPECT_EQ(prefs.GetInt(" kslfnsdkflnsdlfksdnlfkvsdflvfsflknkshjsbaet34g5.hw3gvrsgLake1"), 1);
}

}  // namespace
}  // namespace shoal::game

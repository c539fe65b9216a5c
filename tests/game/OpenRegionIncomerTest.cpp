/*
 * Checks the money that opened regions earn while the player is in another one, the income labels,
 * and the time stamp written on pause, resume and quit. Open fills the store, and StartIn then
 * boots, empties the wallet, enters a region and runs two frames, after which the first payment
 * has already been made. Open must therefore come before StartIn. From there, Seconds moves game
 * time in exact quarters and the tests compare the wallet with whole payments.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/ui/Text.h"
#include "game/session/IncomeDisplay.h"
#include "game/session/Level.h"
#include "game/session/Money.h"
#include "game/session/OpenRegionIncomer.h"
#include "tests/support/SortableTime.h"

namespace shoal::game {
namespace {

constexpr float quarter = 0.25f;

IncomeDisplay& MakeLabelTemplate(engine::Runtime& rt, const std::string& name) {
    engine::GameObject& label = rt.CreateTemplate(name);
    auto& display = label.AddComponent<IncomeDisplay>();
    display._text = &label.AddComponent<engine::Text>();
    return display;
}

// Regions Lake1 to Lake3, each with the other-region income.
class OpenRegionIncomerTest : public testing::GameFixture {
  protected:
    // The quit step stamps the time, so the runtime ends while the store is still installed.
    void TearDown() override { runtime.reset(); }

    // A region takes part through two stored values, the mark that it is open and its last saved
    // income.
    void Open(const std::string& region, int income) {
        prefs.SetInt(std::string(" kslfnsdkflnsdlfksdnlfkvsdflvfsflkn") + region, 1);
        prefs.SetInt(std::string(Level::IncomeKey) + region, income);
    }

    void StartIn(int buildIndex) {
        auto lake = [this](engine::Runtime& rt) {
            // Building the scene sets the pointer again, so it refers to the object of the region
            // entered last.
            incomer = &rt.CreateObject("Incomes").AddComponent<OpenRegionIncomer>();
            incomer->_currentRegion = &MakeLabelTemplate(rt, "CurrentLabel");
            incomer->_otherRegion = &MakeLabelTemplate(rt, "OtherLabel");
        };
        runtime->scenes().SetBuildList({{"Scenes/Startup.scene", {}},
                                        {"Scenes/Lake1.scene", lake},
                                        {"Scenes/Lake2.scene", lake},
                                        {"Scenes/Lake3.scene", lake}});
        runtime->Boot();
        // The wallet is emptied before the load because the region pays in its very first frame.
        Money::SetValue(0.0f);
        runtime->scenes().LoadScene(buildIndex);
        Seconds(2 * quarter);  // the load ends the first frame, the region starts in the second
    }

    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / quarter); ++i) {
            runtime->Step(quarter);
        }
    }

    // Reads the labels in child order, which the tests expect to match the build order of the
    // regions.
    std::vector<std::string> Labels() const {
        std::vector<std::string> labels;
        for (engine::Transform* child : incomer->transform().children()) {
            labels.push_back(child->gameObject().GetComponent<engine::Text>()->text);
        }
        return labels;
    }

    OpenRegionIncomer* incomer = nullptr;
};

TEST_F(OpenRegionIncomerTest, OtherRegionsPayTheirSavedIncomeEveryGameSecond) {
    Open("Lake1", 10);
    Open("Lake2", 25);
    Open("Lake3", 7);
    StartIn(3);
    // Lake1 and Lake2 pay 10 + 25 = 35. The 7 of Lake3 is shown but not paid, since the player is
    // there.
    EXPECT_EQ(Money::Value(), 35.0f) << "the first payment comes at once";
    // Three frames fall one short of the second, and the quarter after them brings the next
    // payment.
    Seconds(0.75f);
    EXPECT_EQ(Money::Value(), 35.0f);
    Seconds(quarter);
    EXPECT_EQ(Money::Value(), 70.0f);
    Seconds(3.0f);
    // Three more payments: 70 + 3 x 35 = 175.
    EXPECT_EQ(Money::Value(), 175.0f);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"$10/sec", "$25/sec", "$7/sec"}));
}

TEST_F(OpenRegionIncomerTest, WithOnlyThisRegionOpenedNothingIsPaid) {
    Open("Lake1", 10);
    StartIn(1);
    Seconds(3.0f);
    EXPECT_EQ(Money::Value(), 0.0f);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"$10/sec"}));
}

TEST_F(OpenRegionIncomerTest, RaisedTimeScalePaysMorePerRealSecond) {
    Open("Lake1", 10);
    StartIn(2);
    runtime->SetTimeScale(2.0f);
    Seconds(1.0f);
    // One real second holds two game seconds, so two payments of 10 join the first one.
    EXPECT_EQ(Money::Value(), 30.0f);
}

TEST_F(OpenRegionIncomerTest, OwnIncomeChangeUpdatesItsLabelButNotThePaidSum) {
    Open("Lake1", 10);
    Open("Lake2", 4);
    StartIn(2);
    prefs.SetInt(std::string(Level::IncomeKey) + "Lake2", 40);
    // Lake1 changes in the store too, yet its label stays at $10 and the next payment is still 10,
    // giving 10 + 10 = 20.
    prefs.SetInt(std::string(Level::IncomeKey) + "Lake1", 20);
    Level::OnCurrentIncomeChanged.Raise();
    EXPECT_EQ(Labels(), (std::vector<std::string>{"$10/sec", "$40/sec"}));
    Seconds(1.0f);
    EXPECT_EQ(Money::Value(), 20.0f);
}

TEST_F(OpenRegionIncomerTest, DamagedNegativeIncomeIsNotPaid) {
    Open("Lake1", -50);
    Open("Lake2", 25);
    StartIn(3);
    // The negative income is left out of the sum; adding it would give -25 instead of 25.
    EXPECT_EQ(Money::Value(), 25.0f);
}

TEST_F(OpenRegionIncomerTest, PauseResumeAndQuitStampTheTimeInUtc) {
    StartIn(1);
    EXPECT_FALSE(prefs.HasKey("LastTimeInGame"));
    runtime->SetPaused(true);
    EXPECT_TRUE(shoal::testing::IsUniversalSortableTime(prefs.GetString("LastTimeInGame")))
        << prefs.GetString("LastTimeInGame");
    // The key is deleted between the steps so that each of the three events has to write it anew.
    prefs.DeleteKey("LastTimeInGame");
    runtime->SetPaused(false);
    EXPECT_TRUE(prefs.HasKey("LastTimeInGame"));
    prefs.DeleteKey("LastTimeInGame");
    runtime->Shutdown();
    EXPECT_TRUE(prefs.HasKey("LastTimeInGame"));
}

}  // namespace
}  // namespace shoal::game

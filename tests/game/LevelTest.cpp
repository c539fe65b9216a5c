/*
 * Covers what a region records about itself, namely that it was opened, that it was the last one
 * played and what it earns, and how the next launch uses those records. The LevelTest cases build
 * one furnished region: layout and extra are filled first, StartRegion builds from them, and the
 * income is saved one frame later. The LevelRegionsTest cases work with empty scenes in a build
 * list and call the saving and loading functions by hand. Both halves check results through the
 * preference store.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "RegionFixture.h"
#include "game/session/CustomPrefs.h"
#include "game/session/InitScene.h"
#include "game/session/Money.h"

namespace shoal::game {
namespace {

using testing::Tap;

// The stored key with the region name at its end, written out so that a changed key makes these
// tests fail instead of silently orphaning saved incomes.
constexpr const char* IncomeOfLake1 = "akfmlkdsfghjfjt6.,tf6tnLake1";

// Looks, when it starts, at what the region root prepared while the region was created.
class StartProbe : public engine::Component {
    SHOAL_COMPONENT(StartProbe)
  public:
    BoatEllipseMoverCreator* lanes = nullptr;
    bool openedBeforeStart = false;
    std::string lastRegionAtStart;
    std::vector<int> boatsAtStart;

  protected:
    // The values are copied here and checked later, because after the start frame it could no
    // longer be told whether they were there in time. The default of false means that true can
    // come from a stored value alone.
    void OnStarted() override {
        openedBeforeStart = CustomPrefs::GetBool("Lake1", false);
        lastRegionAtStart = platform::Platform::Prefs().GetString(Level::LastLevelKey);
        for (BoatEllipseCase* lane : lanes->Lanes()) {
            boatsAtStart.push_back(static_cast<int>(lane->boats.size()));
        }
    }
};

class LevelTest : public testing::RegionTest {
  protected:
    // The event is static and outlives the fixture, so the destructor must remove this callback,
    // which holds a pointer to the fixture.
    LevelTest() {
        incomeChanges = Level::OnCurrentIncomeChanged.Subscribe([this] { ++incomeChanged; });
    }
    ~LevelTest() override { Level::OnCurrentIncomeChanged.Unsubscribe(incomeChanges); }

    // The default of -1 tells an income that was never saved from a saved income of 0.
    int SavedIncome() const { return prefs.GetInt(IncomeOfLake1, -1); }

    int incomeChanged = 0;
    engine::Subscription incomeChanges;
};

TEST_F(LevelTest, RegionIsMarkedOpenedAndItsBoatsLoadedBeforeAnythingStarts) {
    layout.startBoats = {2, 1, 0};
    StartProbe* probe = nullptr;
    // Runs while the region is being created. The probe needs its lanes here, since it follows the
    // pointer as soon as it starts.
    extra = [&](engine::Runtime& rt) {
        probe = &rt.CreateObject("Probe").AddComponent<StartProbe>();
        probe->lanes = parts.lanes;
    };
    StartRegion();
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->openedBeforeStart);
    EXPECT_EQ(probe->lastRegionAtStart, "Lake1");
    EXPECT_EQ(probe->boatsAtStart, (std::vector<int>{2, 1, 0}));
    EXPECT_NE(runtime->Find("BoatCase"), nullptr);
    EXPECT_EQ(parts.Lane(0).boats[0]->transform().parent(),
              &runtime->Find("BoatCase")->transform());
}

TEST_F(LevelTest, IncomeIsSavedTruncatedOneFrameAfterStart) {
    layout.startBoats = {3, 0, 0};
    // Three boats at 4.3 give 12.9, which is saved as 12; rounding would give 13.
    layout.moneyPerSecond = {4.3f, 3.0f, 9.0f};  // 12.9 per second in all
    StartRegion();
    EXPECT_EQ(SavedIncome(), -1) << "not in the start frame itself";
    Frames(1);
    EXPECT_EQ(SavedIncome(), 12);
    EXPECT_EQ(incomeChanged, 1);
}

TEST_F(LevelTest, EveryPurchaseAndEveryMergeRefreshesTheSavedIncome) {
    layout.startBoats = {2, 0, 0};
    StartRegion();
    Frames(1);
    EXPECT_EQ(SavedIncome(), 2);
    Money::SetValue(10000.0f);
    Tap(*parts.boatSeller);
    EXPECT_EQ(SavedIncome(), 3);
    Tap(*parts.boatMerger);  // three boats of 1/s become one of 3/s
    EXPECT_EQ(parts.BoatsOn(1), 1);
    EXPECT_EQ(SavedIncome(), 3);
    Tap(*parts.fishSeller);  // catches pay 1.3 times as much
    // 3 x 1.3 = 3.9 is still cut to 3, so the saved number alone does not show that the income was
    // refreshed.
    EXPECT_EQ(SavedIncome(), 3);
    Tap(*parts.incomeBoost);  // 3 x 1.3 x 1.02 = 3.978
    EXPECT_EQ(SavedIncome(), 3);
    Tap(*parts.boatSeller);  // + 1 x 1.3 x 1.02
    // Four units of 1/s now count: 4 x 1.3 x 1.02 = 5.304, saved as 5.
    EXPECT_EQ(SavedIncome(), 5);
    // One change comes from the first frame and five from the taps, so the event is raised even
    // where the saved whole number stays the same.
    EXPECT_EQ(incomeChanged, 6);
}

TEST_F(LevelTest, DisabledRootStopsFollowingPurchases) {
    StartRegion();
    // This frame saves the income of 0 and raises the event once. Both values must stand after the
    // purchase below.
    Frames(1);
    parts.level->SetEnabled(false);
    Money::SetValue(100.0f);
    Tap(*parts.boatSeller);
    EXPECT_EQ(SavedIncome(), 0);
    EXPECT_EQ(incomeChanged, 1);
}

TEST_F(LevelTest, IncomeOfAnyRegionIsReadByName) {
    prefs.SetInt("akfmlkdsfghjfjt6.,tf6tnLake7", 44);
    EXPECT_EQ(Level::GetIncomeByName("Lake7"), 44);
    EXPECT_EQ(Level::GetIncomeByName("Lake8"), 0);
}

class LevelRegionsTest : public testing::GameFixture {
  protected:
    void SetUp() override {
        // The position in the list is the build index: 0 is the start-up scene and 1 to 3 are the
        // regions.
        runtime->scenes().SetBuildList({{"Scenes/Startup.scene", {}},
                                        {"Scenes/Lake1.scene", {}},
                                        {"Scenes/Lake2.scene", {}},
                                        {"Scenes/Lake3.scene", {}}});
        runtime->Boot();
    }
};

struct LaunchCase {
    const char* name;
    // Absent: the first launch, before any region was played.
    std::optional<std::string> savedLastRegion;
    std::string lastLevelName;
    std::string opened;
};

class LevelLaunchTest : public LevelRegionsTest,
                        public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(LevelLaunchTest, ReopensTheRegionPlayedLastOrElseTheFirst) {
    if (GetParam().savedLastRegion) {
        prefs.SetString(std::string(Level::LastLevelKey), *GetParam().savedLastRegion);
    }
    EXPECT_EQ(Level::GetLastLevelName(), GetParam().lastLevelName);
    InitScene::LoadScene();
    // The load is carried out by the next frame, so the active scene is read after it.
    Frames(1);
    EXPECT_EQ(runtime->scenes().activeScene().name, GetParam().opened);
}

// Without a record the name is the path of the first region. An unknown name such as Lake9 is
// returned unchanged, and the fallback to Lake1 happens when the scene is loaded.
INSTANTIATE_TEST_SUITE_P(Launches, LevelLaunchTest,
                         ::testing::Values(LaunchCase{"First", std::nullopt, "Scenes/Lake1.scene",
                                                      "Lake1"},
                                           LaunchCase{"Later", "Lake3", "Lake3", "Lake3"},
                                           LaunchCase{"UnknownRegion", "Lake9", "Lake9", "Lake1"}),
                         [](const auto& info) { return std::string(info.param.name); });

class LevelRegionsStartupNameTest : public LevelRegionsTest,
                                    public ::testing::WithParamInterface<const char*> {};

// The start-up scene is in the build, so only its index tells it from a region.
TEST_P(LevelRegionsStartupNameTest, StoredStartupSceneOpensTheFirstRegion) {
    prefs.SetString("msdkfjnskjvnbsdjfasf", GetParam());
    InitScene::LoadScene();
    Frames(1);
    EXPECT_EQ(runtime->scenes().activeScene().buildIndex, 1);
}

// The index picks between two names, so a third value would repeat "Path", and gtest rejects
// duplicate names.
INSTANTIATE_TEST_SUITE_P(Names, LevelRegionsStartupNameTest,
                         ::testing::Values("Startup", "Scenes/Startup.scene"),
                         [](const auto& info) { return info.index == 0 ? "Name" : "Path"; });

TEST_F(LevelRegionsTest, EnteringARegionOpensItAndMakesItTheLast) {
    runtime->scenes().LoadScene(3);
    Frames(1);
    // Saving works on the active scene, which is why a frame has to finish the load first.
    Level::SaveIsOpen();
    runtime->scenes().LoadScene(1);
    Frames(1);
    Level::SaveIsOpen();
    EXPECT_EQ(Level::GetLastLevelName(), "Lake1");
    EXPECT_EQ(Level::GetNameOpenLevel(), (std::vector<std::string>{"Lake1", "Lake3"}))
        << "build order, not the order of opening; Lake2 was never entered";
    EXPECT_EQ(prefs.GetInt(" kslfnsdkflnsdlfksdnlfkvsdflvfsflknLake3"), 1);
}

}  // namespace
}  // namespace shoal::game

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/scenes/GameScenes.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/flocking/FlockAgent.h"
#include "engine/storage/InMemoryPreferenceStore.h"
#include "game/boats/BoatMerger.h"
#include "game/boats/BoatSeller.h"
#include "game/fishing/FishOpener.h"
#include "game/fishing/FishSwim.h"
#include "game/presentation/ButtonAnimation.h"
#include "game/presentation/StudyBoatSeller.h"
#include "game/presentation/StudyFishing.h"
#include "game/presentation/UIAppearance.h"
#include "game/shop/FishSeller.h"
#include "game/shop/IncomeBoost.h"
#include "platform/Platform.h"

namespace shoal::content {
namespace {

// The packaged regions on a first launch (empty store).
class PresentationSceneTest : public ::testing::Test {
  protected:
    PresentationSceneTest() {
        engine::Log::SetConsoleLevel(engine::LogType::Exception);
        platform::Platform::Install({&prefs, nullptr, nullptr, nullptr});
        runtime->scenes().SetBuildList(GameBuildList());
        runtime->Boot();
        Frames(3);
    }
    ~PresentationSceneTest() override {
        runtime.reset();
        platform::Platform::Clear();
        engine::Log::SetConsoleLevel(engine::LogType::Info);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime->Step(0.02f);
        }
    }

    // The lake's own fish: not those of the tutorial.
    std::vector<engine::FlockAgent*> LakeFish() const {
        std::vector<engine::FlockAgent*> fish;
        for (game::FishSwim* swimming : runtime->FindObjectsOfType<game::FishSwim>()) {
            if (swimming->transform().parent()->gameObject().name() == "SwimArea") {
                fish.push_back(swimming->Agent());
            }
        }
        return fish;
    }

    engine::InMemoryPreferenceStore prefs;
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
};

TEST_F(PresentationSceneTest, TheLakesFishSwimAgainOnceTheTutorialIsFished) {
    auto* tutorial = runtime->FindObjectOfType<game::StudyBoatSeller>();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(tutorial->IsShowingPurchaseHint());
    ASSERT_TRUE(LakeFish().empty()) << "the lake's fish are hidden during the hint";
    tutorial->OnPointerClick();
    Frames(static_cast<int>(game::StudyBoatSeller::FishHintDelaySeconds / 0.02) + 2);
    tutorial->_rootStudyFish->SpawnedFish().front()->CatchFish();
    Frames(3);

    const std::vector<engine::FlockAgent*> fish = LakeFish();
    ASSERT_FALSE(fish.empty());
    std::vector<engine::Vector3> before;
    for (engine::FlockAgent* agent : fish) {
        EXPECT_NE(agent->area(), nullptr) << "back in its area";
        before.push_back(agent->transform().position());
    }
    Frames(10);
    for (std::size_t i = 0; i < fish.size(); ++i) {
        EXPECT_NE(fish[i]->transform().position(), before[i]) << "fish " << i << " swims";
    }
}

TEST_F(PresentationSceneTest, ShopButtonsPulseAndPanelsSlideInWhenTheyAppear) {
    for (engine::Component* button :
         std::initializer_list<engine::Component*>{runtime->FindObjectOfType<game::BoatSeller>(),
                                                   runtime->FindObjectOfType<game::FishSeller>(),
                                                   runtime->FindObjectOfType<game::IncomeBoost>(),
                                                   runtime->FindObjectOfType<game::BoatMerger>()}) {
        ASSERT_NE(button, nullptr);
        EXPECT_NE(button->gameObject().GetComponent<game::ButtonAnimation>(), nullptr)
            << button->TypeName();
    }
    const struct {
        engine::GameObject* panel;
        game::AppearSide side;
    } panels[] = {
        {runtime->FindObjectOfType<game::FishOpener>()->_root, game::AppearSide::Down},
        {runtime->FindObjectOfType<game::BoatMerger>()->_root, game::AppearSide::Left},
        {runtime->FindObjectOfType<game::StudyBoatSeller>()->_rootStudyFishUI,
         game::AppearSide::Up},
    };
    for (const auto& [panel, side] : panels) {
        SCOPED_TRACE(panel->name());
        auto* slide = panel->GetComponent<game::UIAppearance>();
        ASSERT_NE(slide, nullptr);
        EXPECT_TRUE(slide->_animateOnEnable);
        EXPECT_EQ(slide->_appearSide, side);
    }

    // Shown, the new-fish panel starts below its place.
    engine::GameObject& fishPanel = *panels[0].panel;
    const float place = fishPanel.transform().localPosition().y;
    fishPanel.SetActive(true);
    EXPECT_LT(fishPanel.transform().localPosition().y, place - 1000.0f);
}

}  // namespace
}  // namespace shoal::content

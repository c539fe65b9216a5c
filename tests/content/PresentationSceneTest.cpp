/*
 * Boots the game's packaged scenes without a window and steps them by hand at 0.02 s a frame, to
 * check what moves on screen: the lake's fish, the shop buttons' pulse and the sliding panels. The
 * fixture installs an empty preference store and boots, so each test begins in the first launch's
 * tutorial. Tests act on the live objects they find by type, then step frames and compare
 * positions or scales read before and after.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
    // The platform is installed before Boot, so that the scenes find the empty store when they
    // start. The runtime itself exists already, made by its member initialiser.
    PresentationSceneTest() {
        engine::Log::SetConsoleLevel(engine::LogType::Exception);
        platform::Platform::Install({&prefs, nullptr, nullptr, nullptr});
        runtime->scenes().SetBuildList(GameBuildList());
        runtime->Boot();
        Frames(3);
    }
    ~PresentationSceneTest() override {
        // The runtime goes first, while the platform and the store it was booted with are still in
        // place.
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
            // The name of the parent object is what tells the lake's fish from the tutorial's.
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
    // Without this check the test could pass with fish that had never been away.
    ASSERT_TRUE(LakeFish().empty()) << "the lake's fish are hidden during the hint";
    tutorial->OnPointerClick();
    // The cast cuts off a part frame, and two more frames carry the time past the delay: 1 s would
    // give 50 + 2 = 52 frames.
    Frames(static_cast<int>(game::StudyBoatSeller::FishHintDelaySeconds / 0.02) + 2);
    tutorial->_rootStudyFish->SpawnedFish().front()->CatchFish();
    Frames(3);

    const std::vector<engine::FlockAgent*> fish = LakeFish();
    ASSERT_FALSE(fish.empty());
    // Same order as the fish, so that index i below compares a fish with its own earlier position.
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

// A tap makes each shop button swell and shrink back to its size.
TEST_F(PresentationSceneTest, ATapMakesEveryShopButtonPulseBackToItsSize) {
    // The pulse runs on game time, which the first launch's tutorial all but stops until its
    // first hint is answered.
    runtime->SetTimeScale(1.0f);
    // The element type is spelled out because the four pointers have different types, from which a
    // plain braced list could not deduce one.
    for (engine::Component* button :
         std::initializer_list<engine::Component*>{runtime->FindObjectOfType<game::BoatSeller>(),
                                                   runtime->FindObjectOfType<game::FishSeller>(),
                                                   runtime->FindObjectOfType<game::IncomeBoost>(),
                                                   runtime->FindObjectOfType<game::BoatMerger>()}) {
        ASSERT_NE(button, nullptr);
        SCOPED_TRACE(button->TypeName());
        auto* pulse = button->gameObject().GetComponent<game::ButtonAnimation>();
        ASSERT_NE(pulse, nullptr);
        engine::Transform& shape = button->transform();
        // The button's own scale is the measure, so the limits below hold for a button of any
        // size.
        const float size = shape.localScale().x;
        pulse->OnPointerClick();
        float largest = size;
        for (int frame = 0; frame < 100; ++frame) {  // two seconds
            Frames(1);
            // The peak falls somewhere inside the pulse, so it is gathered frame by frame. For a
            // size of 1 it must pass 1.05, and the last frame must lie between 0.98 and 1.02.
            largest = std::max(largest, shape.localScale().x);
        }
        EXPECT_GT(largest, size * 1.05f) << "the button swells";
        EXPECT_NEAR(shape.localScale().x, size, size * 0.02f) << "and comes back to its size";
        EXPECT_EQ(shape.localScale().x, shape.localScale().y) << "evenly";
    }
}

// Each panel, shown, starts beyond its screen edge and slides, never back, to its place.
TEST_F(PresentationSceneTest, PanelsSlideInFromTheirSideToTheirPlaceWhenShown) {
    runtime->SetTimeScale(1.0f);  // as for the pulse
    const struct {
        engine::GameObject* panel;
        int axis;         // 0 across, 1 up the screen
        float direction;  // where the panel starts from its place, along that axis
    } panels[] = {
        {runtime->FindObjectOfType<game::FishOpener>()->_root, 1, -1.0f},  // from below
        {runtime->FindObjectOfType<game::BoatMerger>()->_root, 0, -1.0f},  // from the left
        {runtime->FindObjectOfType<game::StudyBoatSeller>()->_rootStudyFishUI, 1, 1.0f},  // above
    };
    for (const auto& [panel, axis, direction] : panels) {
        SCOPED_TRACE(panel->name());
        // The panel is switched off first, as only a change from hidden to shown starts the slide;
        // one that is already showing would stay put. Its position while hidden is taken as its
        // place.
        panel->SetActive(false);
        Frames(1);
        const engine::Vector3 place = panel->transform().localPosition();
        panel->SetActive(true);
        // Read before any frame runs: the panel must be off its edge as soon as it is activated,
        // or it would flash at its place for a frame.
        const engine::Vector3 start = panel->transform().localPosition();
        // The direction turns the offset positive on the expected side: from place 0, a start at
        // -800 with direction -1 gives 800, while a start at +800 would give -800 and fail.
        EXPECT_GT((start[axis] - place[axis]) * direction, 500.0f) << "off its edge";
        // With axes 0 and 1, 1 - axis is the other one.
        EXPECT_EQ(start[1 - axis], place[1 - axis]) << "along one axis only";
        // The distance left may only shrink from frame to frame, give or take 0.001 for rounding,
        // so a slide that overshoots and returns fails. At the end 1% of the way may remain: 8
        // units of 800.
        float remaining = std::abs(start[axis] - place[axis]);
        for (int frame = 0; frame < 100; ++frame) {  // two seconds
            Frames(1);
            const float now = std::abs(panel->transform().localPosition()[axis] - place[axis]);
            EXPECT_LE(now, remaining + 1e-3f) << "frame " << frame;
            remaining = now;
        }
        // Where exactly the last frame leaves it is the slide's own test's (UIAppearanceTest).
        EXPECT_NEAR(panel->transform().localPosition()[axis], place[axis],
                    0.01f * std::abs(start[axis] - place[axis]));
    }
}

}  // namespace
}  // namespace shoal::content

/*
 * Adds the boat tutorial to a test region and connects it to the region's own parts. TutorialTest
 * passes BuildTutorial to RegionTest as extra, so it runs after the region's builder, when
 * RegionParts is already filled. The objects made here are reported through TutorialParts, which
 * the tests use to tap the hint, catch the fish and see what is shown.
 */
#pragma once

#include "RegionFixture.h"
#include "engine/core/Runtime.h"
#include "engine/flocking/SwimArea.h"
#include "engine/ui/Text.h"
#include "game/fishing/FishRespawner.h"
#include "game/presentation/StudyBoatSeller.h"
#include "game/presentation/StudyButton.h"
#include "game/presentation/StudyFishing.h"

namespace shoal::game::testing {

// The tutorial's objects in a test region: the purchase hint with its price and second button,
// the tutorial fish group on an area of its own, the fishing hint, and the respawn pool.
struct TutorialParts {
    StudyBoatSeller* seller = nullptr;
    StudyButton* button = nullptr;
    StudyFishing* fishing = nullptr;
    engine::GameObject* buyHint = nullptr;
    engine::GameObject* fishHint = nullptr;
    engine::Text* price = nullptr;
};

inline void BuildTutorial(engine::Runtime& rt, const RegionParts& region, TutorialParts& out,
                          int tutorialFish) {
    auto& respawner = rt.CreateObject("Respawner").AddComponent<FishRespawner>();
    respawner._agentAdder = region.agentAdder;
    respawner._swimArea = region.swimArea;

    FishSwim& kind = MakeFishKind(rt, FishType::Brown, 4);
    engine::GameObject& fishObject = rt.CreateObject("StudyFish");
    out.fishing = &fishObject.AddComponent<StudyFishing>();
    out.fishing->_swimArea = &rt.CreateObject("StudyArea").AddComponent<engine::SwimArea>();
    engine::GameObject& spawn = rt.CreateObject("StudySpawn");
    spawn.transform().SetPosition({3.0f, -1.0f, 4.0f});
    out.fishing->_spawnPosition = &spawn.transform();
    // The second entry has a count of 0, so the number of fish spawned should equal tutorialFish.
    out.fishing->_agents = {{kind.Agent(), tutorialFish}, {kind.Agent(), 0}};
    // The fishing part is left inactive, since the tutorial seller switches it on after the
    // purchase tap.
    fishObject.SetActive(false);

    out.buyHint = &rt.CreateObject("StudyBuy");
    out.price = &rt.CreateObject("Price", &out.buyHint->transform()).AddComponent<engine::Text>();
    out.button =
        &rt.CreateObject("StudyButton", &out.buyHint->transform()).AddComponent<StudyButton>();
    // Both hints start hidden, so a test that finds one active knows that the tutorial has shown
    // it.
    out.buyHint->SetActive(false);
    out.fishHint = &rt.CreateObject("StudyFishHint");
    out.fishHint->SetActive(false);

    out.seller = &rt.CreateObject("Tutorial").AddComponent<StudyBoatSeller>();
    // The button is made earlier, as a child of the hint, so its link to the seller can be set
    // only now.
    out.button->_studyBoatSeller = out.seller;
    out.seller->_boatSeller = region.boatSeller;
    out.seller->_textPrice = out.price;
    out.seller->_rootStudyBuy = out.buyHint;
    out.seller->_rootStudyFish = out.fishing;
    out.seller->_rootStudyFishUI = out.fishHint;
    // The seller gets whole game objects here and for the lanes, because it hides and shows them
    // as a unit. Both region pointers are dereferenced, so they must not be null.
    out.seller->_rootSwimAreaFish = &region.swimArea->gameObject();
    out.seller->_ellipseMover = &region.lanes->gameObject();
    out.seller->_level = region.level;
}

// A region test with the tutorial in it.
class TutorialTest : public RegionTest {
  protected:
    void StartWithTutorial(int tutorialFish = 3) {
        // Replaces any extra the test has set. The fish count is copied, while parts and tutorial
        // are reached through this when the scene is built, by which time parts holds the new
        // region.
        extra = [this, tutorialFish](engine::Runtime& rt) {
            BuildTutorial(rt, parts, tutorial, tutorialFish);
        };
        StartRegion();
    }

    float TimeScale() const { return runtime->time().timeScale; }
    bool LakeShown() const { return parts.swimArea->gameObject().activeSelf(); }
    bool LanesShown() const { return parts.lanes->gameObject().activeSelf(); }
    // The game seconds of the wait before the fishing hint, and a frame more.
    void WaitForFishHint() { Frames(static_cast<int>(2.0f / frame) + 1); }

    TutorialParts tutorial;
};

}  // namespace shoal::game::testing

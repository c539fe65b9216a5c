#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/PointerClickHandler.h"

namespace shoal::engine {
class Text;
}  // namespace shoal::engine

namespace shoal::game {

class BoatSeller;
class Level;
class StudyFishing;

// The first-launch tutorial: with the lake all but frozen it asks the player to buy a boat, then
// shows a few tutorial fish to catch, then brings the lake and the lanes back. It runs once per
// installation, whatever the region.
class StudyBoatSeller : public engine::Component, public engine::IPointerClickHandler {
    SHOAL_COMPONENT(StudyBoatSeller)
  public:
    static constexpr const char* IsStudyBoatSeller = "IsStudyBoatSeller";
    // The lake all but stands still while the purchase hint waits for its tap.
    static constexpr float FrozenTimeScale = 0.0001f;
    static constexpr double FishHintDelaySeconds = 2.0;

    BoatSeller* _boatSeller = nullptr;
    engine::Text* _textPrice = nullptr;
    engine::GameObject* _rootStudyBuy = nullptr;
    StudyFishing* _rootStudyFish = nullptr;
    engine::GameObject* _rootStudyFishUI = nullptr;
    engine::GameObject* _rootSwimAreaFish = nullptr;
    engine::GameObject* _ellipseMover = nullptr;
    Level* _level = nullptr;

    // The tap on the purchase hint.
    void OnPointerClick() override;
    bool IsShowingPurchaseHint() const { return _isShowingPurchaseHint; }

  protected:
    void OnStarted() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    engine::Routine FishingSequence();

    bool _isShowingPurchaseHint = false;
};

}  // namespace shoal::game

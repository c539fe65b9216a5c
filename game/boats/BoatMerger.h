#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "game/shop/PriceChanger.h"

namespace shoal::engine {
class GameObject;
}  // namespace shoal::engine

namespace shoal::game {

class BoatFactory;
class BoatEllipseCase;
class CameraSwitcher;

// Merges three boats of one level into one of the next. Merging is free: the button is a price
// button only for its saved level and price text, and a merge never raises the level.
class BoatMerger : public PriceChanger {
    SHOAL_COMPONENT(BoatMerger)
  public:
    // The visible part, shown only while a merge is possible.
    engine::GameObject* _root = nullptr;

    // Raised after every merge tap, whether or not a merge happened.
    static inline engine::Event<> OnBoatMerge;

    void Init(BoatFactory* boatFactory, CameraSwitcher* cameraSwitcher,
              std::vector<BoatEllipseCase*> boatEllipseCases);

    // Tap handler of the merge button, replacing the price button's.
    void OnPointerClick() override;
    void TryMergeTest();
    bool TryMergeBoats() const;
    // Merges at the lowest lane that can.
    void Buy() override;
    void Check();

  protected:
    void OnEnabled() override;
    void OnStarted() override;
    void OnDisabled() override;
    void RemapReferences(const engine::CloneMap& map) override;
    // The merge button never greys out.
    void SetBlackOut() override {}

  private:
    bool TryMergeBoat(int lane) const;
    void Merge();

    BoatFactory* _boatFactory = nullptr;
    std::vector<BoatEllipseCase*> _boatEllipseCases;
    CameraSwitcher* _cameraSwitcher = nullptr;
};

}  // namespace shoal::game

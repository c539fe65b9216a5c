#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/fishing/FishType.h"

namespace shoal::game {

class FishModel;
class FishSwim;

// The new-fish panel: shows the fish of a newly bought group until the player taps it away.
// Panels asked for in a row are shown one after the other.
class FishOpener : public engine::Component {
    SHOAL_COMPONENT(FishOpener)
  public:
    // Display models, one per fish type, inactive while hidden.
    std::vector<FishModel*> _fishModels;
    engine::GameObject* _root = nullptr;
    engine::Text* _fishNameDisplay = nullptr;
    engine::Text* _price = nullptr;

    void OpenFish(const FishSwim& fish);
    // Bound to the panel's button.
    void Click() { _isClick = true; }

  protected:
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    engine::Routine OpenAfter(engine::RoutineHandle previous, FishType type, int price);
    engine::Routine Open(FishType type, int price);
    FishModel* DisplayModelOf(FishType type) const;

    engine::RoutineHandle _lastOpen;
    bool _isClick = false;
};

}  // namespace shoal::game

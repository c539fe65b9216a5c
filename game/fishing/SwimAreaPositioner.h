#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace shoal::engine {
class SwimArea;
}  // namespace shoal::engine

namespace shoal::game {

class BoatEllipseMoverCreator;

// Keeps the swim areas sized to the outermost lane that holds a boat, with a margin, so fish
// swim under and beyond the boats. The areas only ever grow.
class SwimAreaPositioner : public engine::Component {
    SHOAL_COMPONENT(SwimAreaPositioner)
  public:
    BoatEllipseMoverCreator* _boatEllipseMoverCreator = nullptr;
    std::vector<engine::SwimArea*> _swimAreas;
    int _offsetX = 9;
    int _offsetZ = 9;
    // The lane the areas are sized to.
    int _currentNumber = -1;

    void TryChangePosition(int number);

  protected:
    void OnStarted() override;
    void OnDestroyed() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    void Resize();

    bool _subscribed = false;
};

}  // namespace shoal::game

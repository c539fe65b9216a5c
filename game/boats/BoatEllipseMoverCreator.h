#pragma once

#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "game/boats/BoatEllipseMover.h"
#include "game/boats/BoatEllipseSetting.h"

namespace shoal::game {

class BoatFactory;

// Builds the region's lanes (one per setting, in lane order) and moves them every frame.
class BoatEllipseMoverCreator : public engine::Component {
    SHOAL_COMPONENT(BoatEllipseMoverCreator)
  public:
    BoatEllipseMoverCreator() = default;
    // A copy has the settings but no lanes of its own until Init.
    BoatEllipseMoverCreator(const BoatEllipseMoverCreator& other)
        : Component(other), _settings(other._settings) {}

    std::vector<BoatEllipseSetting> _settings;
    const std::vector<BoatEllipseSetting>& Settings() const { return _settings; }

    // One per lane, in lane order; a deque keeps each lane in place as lanes are added.
    std::deque<BoatEllipseMover> movers;

    void Init(BoatFactory* boatFactory);
    // Every lane, in lane order.
    std::vector<BoatEllipseCase*> Lanes();

  protected:
    void OnFrame() override;

  private:
    BoatFactory* _boatFactory = nullptr;
};

}  // namespace shoal::game

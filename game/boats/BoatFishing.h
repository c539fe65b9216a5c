#pragma once

#include <utility>
#include <vector>

#include "engine/core/Routine.h"
#include "game/boats/BoatFishingAnimator.h"
#include "game/fishing/TransformMover.h"

namespace shoal::game {

class FishingLine;
class FishModel;
class FishTarget;

// A boat fishing with a line: at the end of each cycle the fish leaps from the line's end and
// flies into the boat.
class BoatFishing : public BoatFishingAnimator {
    SHOAL_COMPONENT(BoatFishing)
  public:
    TransformMover _transformMover;
    FishingLine* _fishingLine = nullptr;
    FishTarget* _fishTarget = nullptr;

    void Animation(float progress) override;
    void StartNewAnimation(FishSwim* fish) override;
    void EndAnimation() override;

  protected:
    void OnDestroyed() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    engine::Routine LandAfterFlight(engine::RoutineHandle flight);

    FishModel* _lastModel = nullptr;
    FishSwim* _lastFish = nullptr;
    // Models still on their way to the target; a short cycle can start a flight before the
    // last one landed.
    std::vector<std::pair<FishSwim*, FishModel*>> _inFlight;
};

}  // namespace shoal::game

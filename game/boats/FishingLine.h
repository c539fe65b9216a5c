#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace shoal::engine {
class LineRenderer;
}  // namespace shoal::engine

namespace shoal::game {

class FinishingZone;

// A boat's two-point fishing line from the rod tip (point 0, as the scene set it) to a point of
// its landing zone.
class FishingLine : public engine::Component {
    SHOAL_COMPONENT(FishingLine)
  public:
    engine::LineRenderer* _lineRenderer = nullptr;
    FinishingZone* _fishArea = nullptr;

    engine::Vector3 LastFishPosition() const { return _lastFishPosition; }

    // Chooses a new landing point and shows the line.
    void ReStart();
    void RenderLine();
    // Hides the line.
    void Stop();

  protected:
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    engine::Vector3 _randomPosition{0.0f};
    engine::Vector3 _lastFishPosition{0.0f};
};

}  // namespace shoal::game

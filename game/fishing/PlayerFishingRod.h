#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/physics/Ray.h"
#include "engine/ui/UiSystem.h"
#include "game/fishing/TransformMover.h"

namespace shoal::engine {
class Camera;
class TrailRenderer;
}  // namespace shoal::engine

namespace shoal::game {

class Boat;
class BoatEllipseCase;
class CameraSwitcher;
class FishModel;
class FishSpawner;
class FishSwim;
class FishTarget;
class MoneyDrawer;

// The player's rod: while the pointer is held on the lake it follows the touch and catches the
// fish that swim under it, one per physics step.
class PlayerFishingRod : public engine::Component {
    SHOAL_COMPONENT(PlayerFishingRod)
  public:
    engine::TrailRenderer* _trail = nullptr;
    // Height above the water at which the touch point is taken.
    float _heightTrail = 7.0f;
    // Catch radius at camera 0's distance.
    float _radius = 0.5f;
    TransformMover _transformMover;
    CameraSwitcher* _cameraSwitcher = nullptr;
    MoneyDrawer* _moneyDrawer = nullptr;
    // From the catch point to the money text's anchor.
    engine::Vector3 _drawOffset{0.0f};

    void Init(std::vector<BoatEllipseCase*> boats, FishSpawner* fishSpawner);

    // The point on the ray _heightTrail above the water, if the ray meets the water.
    std::optional<engine::Vector3> FindWaterPoint(const engine::Ray& ray) const;
    // The boat that receives a caught fish; none when the region has no boat.
    Boat* ChooseBoat(const FishSwim& fish, engine::Vector3 waterPoint) const;

  protected:
    void OnStarted() override;
    void OnPhysicsStep() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    bool IsPointerOverBlockingUi(engine::Vector2 screenPoint) const;
    float CatchRadius() const;
    void Catch(FishSwim& fish, engine::Vector3 waterPoint);
    engine::Routine LandAfterFlight(engine::RoutineHandle flight, const FishSwim& fish,
                                    FishModel& model, FishTarget& target);

    engine::Camera* _main = nullptr;
    FishSpawner* _fishSpawner = nullptr;
    std::vector<BoatEllipseCase*> _boats;
    float _firstCameraDistant = 0.0f;
    int _fishAndWaterLayers = 0;
    int _waterLayers = 0;
    int _fishLayers = 0;
    int _moneyLayers = 0;
    // Reused by the UI test of every physics step.
    mutable std::vector<engine::UiRaycastResult> _uiHits;
};

}  // namespace shoal::game

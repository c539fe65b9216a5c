/*
 * Turns a held pointer into catches. Each physics step casts the pointer's ray onto the water,
 * moves the trail there and sweeps a sphere along the same ray; a fish met before the water goes
 * to Catch. That pays for the fish, borrows a model from the spawner and sends it to the boat
 * picked by ChooseBoat, and LandAfterFlight hands the model back. Init has to supply the lanes and
 * the spawner before the first catch, while OnStarted sets up the camera, the layer masks and the
 * reference distance.
 */
#include "game/fishing/PlayerFishingRod.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UiSystem.h"
#include "game/boats/Boat.h"
#include "game/boats/BoatEllipseCase.h"
#include "game/boats/BoatFisher.h"
#include "game/fishing/FishModel.h"
#include "game/fishing/FishSpawner.h"
#include "game/fishing/FishSwim.h"
#include "game/fishing/FishTarget.h"
#include "game/fishing/MoneyDrawer.h"
#include "game/presentation/CameraPositionController.h"
#include "game/presentation/CameraSwitcher.h"
#include "platform/Platform.h"

namespace shoal::game {
namespace {

constexpr float WaterCastDistance = 1000.0f;
constexpr float CatchSweepDistance = 10000.0f;

int MaskOfLayerNamed(const char* name) {
    // An unknown name (-1) shifts by 31, as a shift by the index modulo 32 does.
    const int index = engine::LayerMask::NameToLayer(name);
    return static_cast<int>(1u << (static_cast<unsigned>(index) % 32u));
}

bool InMask(int mask, int layer) {
    return (mask & static_cast<int>(1u << (static_cast<unsigned>(layer) % 32u))) != 0;
}

float AngleDegrees(engine::Vector3 a, engine::Vector3 b) {
    const float lengths = glm::dot(a, a) * glm::dot(b, b);
    // A vector of almost no length has no direction, and dividing by it would spoil the cosine.
    if (lengths < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the quotient just past 1, where acos gives NaN.
    const float cosine = std::clamp(glm::dot(a, b) / std::sqrt(lengths), -1.0f, 1.0f);
    return std::acos(cosine) * engine::math::Rad2Deg;
}

}  // namespace

// Lanes are kept as pointers, so boats that join or leave one later are seen by ChooseBoat.
void PlayerFishingRod::Init(std::vector<BoatEllipseCase*> boats, FishSpawner* fishSpawner) {
    _boats = std::move(boats);
    _fishSpawner = fishSpawner;
}

std::optional<engine::Vector3> PlayerFishingRod::FindWaterPoint(const engine::Ray& ray) const {
    const std::optional<engine::RaycastHit> hit =
        engine::Physics::Raycast(ray, WaterCastDistance, _waterLayers);
    if (!hit) {
        return std::nullopt;
    }
    // Back along the ray to the point that lies _heightTrail above the surface.
    const float angle = AngleDegrees(hit->normal, -ray.direction);
    // The sine of 90 minus the angle is the cosine of the ray's tilt from the surface normal. With
    // _heightTrail 7, a ray straight down steps back 7 units, and one tilted by 60 degrees 7 / 0.5
    // = 14.
    const float back = _heightTrail / std::sin((90.0f - angle) * engine::math::Deg2Rad);
    return hit->point - ray.direction * back;
}

// The first pass asks the front boat of each occupied lane whether it can take this fish, and
// notes the highest occupied lane. The second finds the nearest boat across the lanes that said
// yes, or in that highest lane alone if none did. With lanes 1 and 2 occupied, lane 3 empty and no
// front boat able, the nearest boat of lane 2 is chosen.
Boat* PlayerFishingRod::ChooseBoat(const FishSwim& fish, engine::Vector3 waterPoint) const {
    const BoatEllipseCase* highestOccupied = nullptr;
    bool anyCanCatch = false;
    for (const BoatEllipseCase* lane : _boats) {
        if (lane->boats.empty()) {
            continue;
        }
        highestOccupied = highestOccupied == nullptr || lane->number > highestOccupied->number
                              ? lane
                              : highestOccupied;
        anyCanCatch = anyCanCatch || lane->boats.front()->Fisher()->CanFishOpen(fish);
    }
    Boat* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::infinity();
    auto consider = [&](const BoatEllipseCase& lane) {
        for (Boat* boat : lane.boats) {
            const engine::Vector3 offset = boat->transform().position() - waterPoint;
            // Squared distance sorts the same way and saves the root.
            const float distance = glm::dot(offset, offset);
            if (nearest == nullptr || distance < nearestDistance) {
                nearest = boat;
                nearestDistance = distance;
            }
        }
    };
    if (anyCanCatch) {
        for (const BoatEllipseCase* lane : _boats) {
            if (!lane->boats.empty() && lane->boats.front()->Fisher()->CanFishOpen(fish)) {
                consider(*lane);
            }
        }
    } else if (highestOccupied != nullptr) {
        consider(*highestOccupied);
    }
    return nearest;
}

void PlayerFishingRod::OnStarted() {
    // Divisor for CatchRadius, read once here so that later camera changes are measured against
    // the starting distance.
    _firstCameraDistant =
        _cameraSwitcher->CameraCase().at(0).CameraPositionController()->CurrentDistant();
    _main = engine::Camera::Main();
    _waterLayers = MaskOfLayerNamed("Water");
    _fishLayers = MaskOfLayerNamed("Fish");
    _moneyLayers = MaskOfLayerNamed("NotReflection");
    // The sum equals a bitwise or as long as the two layers are different bits.
    _fishAndWaterLayers = _waterLayers + _fishLayers;
}

void PlayerFishingRod::OnPhysicsStep() {
    if (!engine::Input::GetMouseButton(0) || _main == nullptr) {
        return;
    }
    const engine::Vector3 pointer = engine::Input::MousePosition();
    if (IsPointerOverBlockingUi(engine::Vector2(pointer))) {
        return;
    }
    const engine::Ray ray = _main->ScreenPointToRay(pointer);
    // If the ray misses the water, the step ends here and the trail stays where it was.
    const std::optional<engine::Vector3> waterPoint = FindWaterPoint(ray);
    if (!waterPoint) {
        return;
    }
    _trail->transform().SetPosition(*waterPoint);
    const std::optional<engine::RaycastHit> hit =
        engine::Physics::SphereCast(ray, CatchRadius(), CatchSweepDistance, _fishAndWaterLayers);
    // The water surface in front of a fish hides it.
    if (!hit || InMask(_waterLayers, hit->gameObject->layer())) {
        return;
    }
    // The collider that was hit may sit on a child of the fish.
    if (FishSwim* fish = hit->gameObject->GetComponentInParent<FishSwim>()) {
        Catch(*fish, *waterPoint);
    }
}

void PlayerFishingRod::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_trail);
    map.Remap(_cameraSwitcher);
    map.Remap(_moneyDrawer);
}

// A single hit on any layer other than the money texts' is enough to block.
bool PlayerFishingRod::IsPointerOverBlockingUi(engine::Vector2 screenPoint) const {
    engine::UiEvents::System().RaycastAll(screenPoint, _uiHits);
    // The flying money texts never block fishing.
    return std::any_of(_uiHits.begin(), _uiHits.end(), [this](const engine::UiRaycastResult& hit) {
        return !InMask(_moneyLayers, hit.layer);
    });
}

// Scales _radius by the camera's distance relative to camera 0's at start, so the catch area grows
// as the view moves away: 0.5 at a distance of 20 becomes 1.0 at 40. With three cameras, index 5
// is read as 2 and a negative one as 0. The list must not be empty.
float PlayerFishingRod::CatchRadius() const {
    const auto& cameras = _cameraSwitcher->CameraCase();
    // The camera index has no upper bound; past the last camera the farthest one counts.
    const auto current = std::min<std::size_t>(
        static_cast<std::size_t>(std::max(_cameraSwitcher->CurrentCamera(), 0)),
        cameras.size() - 1);
    return cameras[current].CameraPositionController()->CurrentDistant() * _radius /
           _firstCameraDistant;
}

void PlayerFishingRod::Catch(FishSwim& fish, engine::Vector3 waterPoint) {
    // Payment happens here and not on landing, so it does not depend on the flight or on a boat.
    // The pool only deactivates the fish, which is why its model and price can still be read
    // below.
    fish.CatchFish();
    platform::Platform::Sound().Play(platform::SoundEffect::Catch);
    FishModel& model =
        _fishSpawner->Spawn(fish, waterPoint, engine::Quaternion(0.0f, 0.0f, 0.0f, 0.0f));
    Boat* boat = ChooseBoat(fish, waterPoint);
    _fishSpawner->SpawnParticle(waterPoint);
    _moneyDrawer->DrawAnimateToScreenPoint(waterPoint + _drawOffset, fish.Price());
    if (boat == nullptr) {
        // No boat to fly to yet: the fish is paid and the model goes straight back.
        _fishSpawner->Return(fish, model);
        return;
    }
    FishTarget& target = *boat->Fisher()->FishTarget();
    engine::RoutineHandle flight = StartRoutine(_transformMover.MoveTo(model.transform(), target));
    StartRoutine(LandAfterFlight(flight, fish, model, target));
}

engine::Routine PlayerFishingRod::LandAfterFlight(engine::RoutineHandle flight,
                                                  const FishSwim& fish, FishModel& model,
                                                  FishTarget& target) {
    // Taken before the wait, while the target is still there; afterwards the reference may be used
    // only if Exists agrees.
    const std::weak_ptr<const void> targetWatch = target.Watch();
    co_await flight;
    // The model goes back even if the boat has gone. The fish may be swimming again by now, but it
    // serves only to find the model's pool.
    _fishSpawner->Return(fish, model);
    if (FishTarget::Exists(targetWatch, target)) {
        target.OnFishCatch();
    }
}

}  // namespace shoal::game

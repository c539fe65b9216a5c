/*
 * Offers the physics queries as static calls with default arguments, so game code need not fetch
 * the world first. The defaults let a query reach without limit and include triggers.
 */
#pragma once

#include <optional>
#include <vector>

#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace shoal::engine {

// Game-facing queries against the current runtime's PhysicsWorld.
class Physics {
  public:
    static constexpr float Infinity = PhysicsWorld::Infinity;
    // All 32 bits are set, so this also selects the layers that have no name.
    static constexpr int AllLayers = ~0;
    // Every layer but "Ignore Raycast".
    static constexpr int DefaultRaycastLayers = ~LayerMask::MaskOf(LayerMask::IgnoreRaycast);

    // A zero direction, or a negative or NaN maxDistance, gives no hit.
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = Infinity,
                                             int layerMask = DefaultRaycastLayers,
                                             QueryTriggers triggers = QueryTriggers::Collide);
    // Hits come sorted by distance, and equal distances by registration order.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggers triggers = QueryTriggers::Collide);
    // A negative radius counts as 0.
    static std::optional<RaycastHit> SphereCast(const Ray& ray, float radius,
                                                float maxDistance = Infinity,
                                                int layerMask = DefaultRaycastLayers,
                                                QueryTriggers triggers = QueryTriggers::Collide);
    // Unlike the casts, this defaults to every layer, "Ignore Raycast" included.
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius,
                                                int layerMask = AllLayers,
                                                QueryTriggers triggers = QueryTriggers::Collide);
    static void SyncTransforms();

    static PhysicsWorld& World();
};

}  // namespace shoal::engine

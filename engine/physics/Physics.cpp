/*
 * Passes each static query on to the PhysicsWorld of the current runtime and keeps no state of its
 * own.
 */
#include "engine/physics/Physics.h"

namespace shoal::engine {

// Looked up on every call and not cached, so queries follow whichever runtime is current.
PhysicsWorld& Physics::World() {
    return Runtime::Current().Facility<PhysicsWorld>();
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask,
                                           QueryTriggers triggers) {
    return World().Raycast(ray, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggers triggers) {
    return World().RaycastAll(ray, maxDistance, layerMask, triggers);
}

std::optional<RaycastHit> Physics::SphereCast(const Ray& ray, float radius, float maxDistance,
                                              int layerMask, QueryTriggers triggers) {
    return World().SphereCast(ray, radius, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask,
                                              QueryTriggers triggers) {
    return World().OverlapSphere(center, radius, layerMask, triggers);
}

// Refreshes the snapshot at once, for callers that moved a transform after the last sync and need
// the next query to see it.
void Physics::SyncTransforms() {
    World().SyncTransforms();
}

}  // namespace shoal::engine

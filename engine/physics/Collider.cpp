/*
 * Connects colliders and bodies to the PhysicsWorld and derives each collider's world-space shape
 * from its transform. Colliders register while enabled, whereas bodies only announce a change,
 * after which the world works out again which colliders have one. Each WorldShape reads the
 * transform at the moment of the call.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WaterPlane.h"

namespace shoal::engine {

int Collider::layer() const {
    return gameObject().layer();
}

// Returns the nearest enabled body, starting at the collider's own object. A disabled body is
// passed over, so one further up can still be found.
Rigidbody* Collider::attachedRigidbody() const {
    for (const GameObject* object = &gameObject(); object != nullptr;
         object = object->transform().parent() != nullptr
                      ? &object->transform().parent()->gameObject()
                      : nullptr) {
        Rigidbody* body = object->GetComponent<Rigidbody>();
        if (body != nullptr && body->enabled()) {
            return body;
        }
    }
    return nullptr;
}

void Collider::OnEnabled() {
    runtime().Facility<PhysicsWorld>().Register(*this);
}

void Collider::OnDisabled() {
    if (world_ != nullptr) {
        world_->Unregister(*this);
    }
}

void Rigidbody::OnEnabled() {
    runtime().Facility<PhysicsWorld>().BodiesChanged();
}

void Rigidbody::OnDisabled() {
    runtime().Facility<PhysicsWorld>().BodiesChanged();
}

ColliderShape SphereCollider::WorldShape() const {
    const Transform& place = transform();
    Vector3 scale = glm::abs(place.lossyScale());
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.center = place.TransformPoint(center);
    // A sphere stays a sphere under uneven scale by taking the largest axis: radius 0.5 with scale
    // (1, -3, 2) gives 1.5.
    shape.radius = std::abs(radius) * std::max({scale.x, scale.y, scale.z});
    return shape;
}

ColliderShape BoxCollider::WorldShape() const {
    const Transform& place = transform();
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = place.TransformPoint(center);
    // The absolute value keeps mirrored scales usable: size 2 with scale -3 gives half extent 3.
    shape.halfExtents = glm::abs(size * place.lossyScale()) * 0.5f;
    shape.rotation = place.rotation();
    return shape;
}

ColliderShape WaterPlane::WorldShape() const {
    const Transform& place = transform();
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Plane;
    // The height is added in world units, untouched by the object's scale or rotation.
    shape.center = place.position() + Vector3(0.0f, height, 0.0f);
    shape.bounded = bounded;
    shape.infinite = !bounded;
    if (bounded) {
        Vector3 scale = glm::abs(place.lossyScale());
        // size.y runs along z here, so size (4, 6) at scale 1 gives (2, 0, 3).
        shape.halfExtents =
            Vector3(std::abs(size.x) * scale.x, 0.0f, std::abs(size.y) * scale.z) * 0.5f;
    }
    return shape;
}

}  // namespace shoal::engine

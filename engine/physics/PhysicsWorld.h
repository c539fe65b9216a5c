#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/AabbTree.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/ShapeQueries.h"
#include "engine/physics/TriggerContacts.h"

namespace shoal::engine {

class Collider;

// The colliders of one runtime, their broad phase (a bounding-volume tree) and the trigger
// contacts. Queries see the colliders as they stood at the last sync: every physics step and
// frame boundary, every enable or disable of a collider, and SyncTransforms(). Code that moves a
// collider and queries at once, within the same step, calls SyncTransforms() first (or turns on
// autoSyncTransforms, which syncs before every query at linear cost).
//
// Contacts are worked out after every physics step from where things stand then. Triggers and
// bodies are few, so a trigger without a body is tested against the bodies directly; only a
// trigger carried by a body needs every collider synced.
class PhysicsWorld : public RuntimeFacility, public IRuntimeSystem {
  public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(Runtime& runtime);

    // The first hit along the ray within maxDistance on the layers of layerMask. A collider
    // that holds the ray's origin is not hit (the ray leaves it).
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, int layerMask,
                                      QueryTriggers triggers);
    // Every hit, nearest first.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                       QueryTriggers triggers);
    // The first collider touched by a sphere of `radius` swept along the ray. Colliders that the
    // sphere overlaps where it starts are not hit.
    std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, float maxDistance,
                                         int layerMask, QueryTriggers triggers);
    // Colliders overlapping the sphere, in registration order.
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask,
                                         QueryTriggers triggers);

    void SyncTransforms();
    bool autoSyncTransforms = false;
    std::size_t colliderCount() const { return colliders_.size(); }

    // Called by colliders as they are enabled and disabled.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    // Called by rigidbodies as they come and go: which colliders belong to a body is worked out
    // again before the next contacts.
    void BodiesChanged() { bodiesChanged_ = true; }

    void AfterPhysicsStep() override;
    void AfterFrame() override;
    void AfterLateFrame() override;

  private:
    struct Entry {
        Collider* collider;
        std::uint64_t serial;
        ColliderShape shape;
        int layer;
        bool isTrigger;
    };
    struct Candidate {
        std::size_t entry;
        shapes::Contact contact;
    };

    void SyncIfStale();
    bool Selects(const Entry& entry, int layerMask, QueryTriggers triggers) const;
    // Calls test(entryIndex, maxDistance) -> optional contact for every entry the swept sphere
    // may touch, keeping the nearest (the earlier registered on a tie).
    template <class Test>
    std::optional<Candidate> Nearest(const Ray& ray, float radius, float maxDistance, int layerMask,
                                     QueryTriggers triggers, Test&& test);
    RaycastHit ToHit(const Candidate& candidate) const;
    // Finds this step's trigger contacts and tells the handlers what began and ended.
    void EvaluateTriggers();
    void FindContactsOf(Collider& trigger, const ColliderShape& shape);
    void Deliver(const TriggerContacts::Pair& pair, bool enter);
    bool StillRegistered(const Collider& collider, std::uint64_t serial) const;

    std::vector<Collider*> colliders_;  // registration order
    std::vector<Entry> entries_;        // snapshot of the last sync, in registration order
    std::vector<Aabb> bounds_;          // per entry
    std::vector<std::uint32_t> finiteEntries_;
    std::vector<std::uint32_t> unboundedEntries_;
    AabbTree tree_;
    TriggerContacts contacts_;
    std::vector<TriggerContacts::Pair> delivering_;
    std::vector<Component*> handlers_;
    // This step's triggers and bodies with their shapes now: few, so they are tested directly.
    struct Moving {
        Collider* collider;
        ColliderShape shape;
    };
    std::vector<Moving> triggers_;
    std::vector<Moving> bodies_;
    bool bodiesChanged_ = true;
    std::uint64_t nextSerial_ = 1;
    int refitsSinceBuild_ = 0;
    bool stale_ = true;
    bool membershipChanged_ = true;
};

}  // namespace shoal::engine

/*
 * Holds the registered colliders, answers spatial queries about them and reports trigger contacts.
 * SyncTransforms snapshots every collider into entries_, whose indices are shared by bounds_, the
 * tree and the finite and unbounded lists. Queries refresh a stale snapshot first, then try the
 * unbounded planes one by one and leave the rest to the tree. EvaluateTriggers starts from freshly
 * computed shapes instead and tells the handlers on both sides of each pair. Registration serials
 * settle ties and tell one registration of a collider from the next.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/TriggerHandler.h"

namespace shoal::engine {
namespace {

// Moved boxes are refitted; after this many refits the tree is rebuilt, so it does not grow
// loose as the colliders wander.
constexpr int kRefitsPerBuild = 16;

}  // namespace

PhysicsWorld::PhysicsWorld(Runtime& runtime) {
    runtime.AddSystem(*this);
}

// A second call while registered does nothing. A collider that is enabled again gets a new serial,
// so it moves to the end of the order.
void PhysicsWorld::Register(Collider& collider) {
    if (collider.world_ != nullptr) {
        return;
    }
    collider.world_ = this;
    // Worked out here because EvaluateTriggers refreshes this flag only after BodiesChanged.
    collider.hasBody_ = collider.attachedRigidbody() != nullptr;
    collider.serial_ = nextSerial_++;
    colliders_.push_back(&collider);
    stale_ = true;
    membershipChanged_ = true;
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (collider.world_ != this) {
        return;
    }
    // Erasing keeps the others in order, so colliders_ stays sorted by serial; OverlapSphere
    // depends on that.
    std::erase(colliders_, &collider);
    contacts_.Drop(collider.serial_);
    // This also makes StillRegistered fail, which stops delivery of pairs that were already
    // copied.
    collider.world_ = nullptr;
    // entries_ still points at the collider until the next sync, so the next query must not use
    // the old snapshot.
    stale_ = true;
    membershipChanged_ = true;
}

// Takes a new snapshot of shape, layer and trigger flag. Moving a transform afterwards does not
// affect queries until the next sync.
void PhysicsWorld::SyncTransforms() {
    entries_.clear();
    bounds_.clear();
    finiteEntries_.clear();
    unboundedEntries_.clear();
    for (Collider* collider : colliders_) {
        ColliderShape shape = collider->WorldShape();
        auto index = static_cast<std::uint32_t>(entries_.size());
        entries_.push_back(
            {collider, collider->serial_, shape, collider->layer(), collider->isTrigger});
        // Unbounded planes get a slot too, although the tree leaves them out; otherwise the
        // indices of bounds_ and entries_ would drift apart.
        bounds_.push_back(shape.Bounds());
        (shape.infinite ? unboundedEntries_ : finiteEntries_).push_back(index);
    }
    // Refit reuses the item indices of the last build, which are valid only while the same
    // colliders stand in the same order. Without membership changes, 16 syncs refit and the 17th
    // builds.
    if (membershipChanged_ || refitsSinceBuild_ >= kRefitsPerBuild) {
        tree_.Build(bounds_, finiteEntries_);
        refitsSinceBuild_ = 0;
    } else {
        tree_.Refit(bounds_);
        ++refitsSinceBuild_;
    }
    membershipChanged_ = false;
    stale_ = false;
}

void PhysicsWorld::SyncIfStale() {
    if (stale_ || autoSyncTransforms) {
        SyncTransforms();
    }
}

bool PhysicsWorld::Selects(const Entry& entry, int layerMask, QueryTriggers triggers) const {
    if (!LayerMask::Contains(layerMask, entry.layer)) {
        return false;
    }
    return !(entry.isTrigger && triggers == QueryTriggers::Ignore);
}

// Shared search behind Raycast and SphereCast: the tree proposes entries, `test` does the exact
// check, and each accepted hit shortens the reach for those that follow.
template <class Test>
std::optional<PhysicsWorld::Candidate> PhysicsWorld::Nearest(const Ray& ray, float radius,
                                                             float maxDistance, int layerMask,
                                                             QueryTriggers triggers, Test&& test) {
    SyncIfStale();
    std::optional<Candidate> best;
    // The negated comparison also rejects a NaN distance, which a plain `maxDistance < 0` would
    // let through.
    if (ray.direction == Vector3(0.0f) || !(maxDistance >= 0.0f)) {
        return best;
    }
    float reach = maxDistance;
    auto visit = [&](std::uint32_t index) {
        const Entry& entry = entries_[index];
        if (Selects(entry, layerMask, triggers)) {
            if (auto contact = test(entry.shape, reach)) {
                // The tree may visit entries in any order, so equal distances go to the earlier
                // registration to keep the result stable.
                bool nearer = !best || contact->distance < best->contact.distance ||
                              (contact->distance == best->contact.distance &&
                               entry.serial < entries_[best->entry].serial);
                if (nearer) {
                    best = Candidate{index, *contact};
                    reach = contact->distance;
                }
            }
        }
        return reach;
    };
    // Planes go first so their hits shorten the tree search: a plane hit at 10 on an endless ray
    // leaves the tree only 10 to cover.
    for (std::uint32_t index : unboundedEntries_) {
        visit(index);
    }
    tree_.QuerySegment(ray.origin, ray.direction, radius, reach, visit);
    return best;
}

RaycastHit PhysicsWorld::ToHit(const Candidate& candidate) const {
    const Entry& entry = entries_[candidate.entry];
    return {candidate.contact.point, candidate.contact.normal, candidate.contact.distance,
            entry.collider, &entry.collider->gameObject()};
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int layerMask,
                                                QueryTriggers triggers) {
    auto best = Nearest(ray, 0.0f, maxDistance, layerMask, triggers,
                        [&](const ColliderShape& shape, float reach) {
                            return shapes::CastRay(ray, shape, reach);
                        });
    if (!best) {
        return std::nullopt;
    }
    return ToHit(*best);
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(const Ray& ray, float radius, float maxDistance,
                                                   int layerMask, QueryTriggers triggers) {
    // With 0 as the first argument, std::max turns a NaN radius into 0 as well as a negative one.
    float sweep = std::max(0.0f, radius);
    auto best = Nearest(ray, sweep, maxDistance, layerMask, triggers,
                        [&](const ColliderShape& shape, float reach) {
                            return shapes::CastSphere(ray, sweep, shape, reach);
                        });
    if (!best) {
        return std::nullopt;
    }
    return ToHit(*best);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                                 QueryTriggers triggers) {
    SyncIfStale();
    std::vector<std::pair<std::uint64_t, RaycastHit>> found;
    if (ray.direction == Vector3(0.0f) || !(maxDistance >= 0.0f)) {
        return {};
    }
    auto visit = [&](std::uint32_t index) {
        const Entry& entry = entries_[index];
        if (Selects(entry, layerMask, triggers)) {
            if (auto contact = shapes::CastRay(ray, entry.shape, maxDistance)) {
                found.push_back({entry.serial, ToHit(Candidate{index, *contact})});
            }
        }
        // The reach is never shortened here, since hits behind the nearest one are wanted too.
        return maxDistance;
    };
    for (std::uint32_t index : unboundedEntries_) {
        visit(index);
    }
    tree_.QuerySegment(ray.origin, ray.direction, 0.0f, maxDistance, visit);
    // The serial is carried along only for this sort, as a tie-break that does not depend on the
    // tree's visiting order.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.second.distance != b.second.distance ? a.second.distance < b.second.distance
                                                      : a.first < b.first;
    });
    std::vector<RaycastHit> hits;
    hits.reserve(found.size());
    for (const auto& [serial, hit] : found) {
        hits.push_back(hit);
    }
    return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask,
                                                   QueryTriggers triggers) {
    SyncIfStale();
    std::vector<std::uint32_t> found;
    auto visit = [&](std::uint32_t index) {
        const Entry& entry = entries_[index];
        if (Selects(entry, layerMask, triggers) &&
            shapes::OverlapsSphere(entry.shape, center, radius)) {
            found.push_back(index);
        }
    };
    for (std::uint32_t index : unboundedEntries_) {
        visit(index);
    }
    // The cube around the sphere only gathers candidates; OverlapsSphere in the visitor rejects
    // those that touch just its corners.
    tree_.QueryBox(Aabb{center - Vector3(radius), center + Vector3(radius)}, visit);
    // Entries are in registration order, so their indices sort the same way.
    std::sort(found.begin(), found.end());
    std::vector<Collider*> colliders;
    colliders.reserve(found.size());
    for (std::uint32_t index : found) {
        colliders.push_back(entries_[index].collider);
    }
    return colliders;
}

// Runs one contact pass: refresh the body flags, collect triggers and bodies, find touching pairs,
// then deliver exits before enters.
void PhysicsWorld::EvaluateTriggers() {
    // Finding a body means walking up the parents, so the answer is cached until some body is
    // enabled or disabled.
    if (bodiesChanged_) {
        for (Collider* collider : colliders_) {
            collider->hasBody_ = collider->attachedRigidbody() != nullptr;
        }
        bodiesChanged_ = false;
    }
    triggers_.clear();
    bodies_.clear();
    bool carriedTrigger = false;
    for (Collider* collider : colliders_) {
        if (collider->isTrigger) {
            triggers_.push_back({collider, collider->WorldShape()});
            carriedTrigger = carriedTrigger || collider->hasBody_;
        }
        // A trigger with a body goes into both lists, so FindContactsOf has to skip the trigger
        // itself.
        if (collider->hasBody_) {
            bodies_.push_back({collider, collider->WorldShape()});
        }
    }
    // Pairs still touching from an earlier step keep the pass going even when a list is empty, or
    // their exits would go unreported.
    if (contacts_.touchingCount() == 0 && (triggers_.empty() || bodies_.empty())) {
        return;  // nothing can touch, nothing can end
    }
    // Only a trigger with a body reads entries_ and the tree; the others compare the fresh shapes
    // in bodies_, so the sync can be spared.
    if (carriedTrigger) {
        SyncTransforms();
    }
    contacts_.BeginStep();
    for (const Moving& trigger : triggers_) {
        FindContactsOf(*trigger.collider, trigger.shape);
    }
    // The step must be closed before exited() and entered() are read for delivery.
    contacts_.EndStep();
    // Handlers may enable or disable colliders; the lists are copied before anyone hears.
    delivering_.assign(contacts_.exited().begin(), contacts_.exited().end());
    for (const auto& pair : delivering_) {
        Deliver(pair, false);
    }
    delivering_.assign(contacts_.entered().begin(), contacts_.entered().end());
    for (const auto& pair : delivering_) {
        Deliver(pair, true);
    }
}

// Reports each collider that overlaps the trigger. The candidates depend on whether the trigger
// has a body itself.
void PhysicsWorld::FindContactsOf(Collider& trigger, const ColliderShape& shape) {
    auto touch = [&](Collider& other, const ColliderShape& otherShape) {
        if (&other != &trigger && shapes::Overlap(shape, otherShape)) {
            contacts_.Touching({trigger.serial_, other.serial_, &trigger, &other});
        }
    };
    // At least one side needs a body, so a trigger without one is checked against bodies_ alone.
    if (!trigger.hasBody_) {
        for (const Moving& body : bodies_) {
            touch(*body.collider, body.shape);
        }
        return;
    }
    // Carried by a body, the trigger feels every collider (synced just before).
    auto visit = [&](std::uint32_t index) {
        touch(*entries_[index].collider, entries_[index].shape);
    };
    for (std::uint32_t index : unboundedEntries_) {
        visit(index);
    }
    // An infinite plane is tested against every finite entry, since no box can narrow the search
    // for it.
    if (!shape.infinite) {
        tree_.QueryBox(shape.Bounds(), visit);
        return;
    }
    for (std::uint32_t index : finiteEntries_) {
        visit(index);
    }
}

// The serial matters as well as the world: a collider disabled and enabled again during delivery
// is registered, but its old pairs no longer apply.
bool PhysicsWorld::StillRegistered(const Collider& collider, std::uint64_t serial) const {
    return collider.world_ == this && collider.serial_ == serial;
}

// Tells the handlers on both objects, each receiving the opposite collider.
void PhysicsWorld::Deliver(const TriggerContacts::Pair& pair, bool enter) {
    auto tell = [&](Collider& receiver, Collider& other) {
        // The handlers are collected first, so a callback that changes the object's component list
        // does not disturb this loop.
        handlers_.clear();
        for (const auto& component : receiver.gameObject().components()) {
            if (dynamic_cast<ITriggerHandler*>(component.get()) != nullptr) {
                handlers_.push_back(component.get());
            }
        }
        for (Component* component : handlers_) {
            // Checked again before each call, because an earlier handler may have disabled this
            // component or either collider.
            if (!component->isActiveAndEnabled() ||
                !StillRegistered(*pair.first, pair.firstSerial) ||
                !StillRegistered(*pair.second, pair.secondSerial)) {
                continue;
            }
            auto* handler = dynamic_cast<ITriggerHandler*>(component);
            if (enter) {
                handler->OnTriggerEnter(other);
            } else {
                handler->OnTriggerExit(other);
            }
        }
    };
    tell(*pair.first, *pair.second);
    tell(*pair.second, *pair.first);
}

// Contacts are evaluated first, then the snapshot is marked stale so that the next query sees
// where the step left things.
void PhysicsWorld::AfterPhysicsStep() {
    EvaluateTriggers();
    stale_ = true;
}

// Only marks the snapshot; the cost of a sync falls on the next query, and several marks in a row
// lead to one sync.
void PhysicsWorld::AfterFrame() {
    stale_ = true;
}

void PhysicsWorld::AfterLateFrame() {
    stale_ = true;
}

}  // namespace shoal::engine

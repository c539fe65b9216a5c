#pragma once

#include "engine/core/Routine.h"

namespace shoal::engine {
class Transform;
}  // namespace shoal::engine

namespace shoal::game {

class FishTarget;

// Flies an object in an arc from where it is to a fish target, following the target as it moves.
struct TransformMover {
    // Flight duration in seconds.
    float _time = 1.0f;
    // Height of the arc above the straight path.
    float _heightFlyFish = 3.0f;

    // Ends early when the target is removed on the way.
    engine::Routine MoveTo(engine::Transform& self, const FishTarget& target) const;
};

}  // namespace shoal::game

/*
 * Moves a transform to a fish target as a coroutine, one step per frame. Each step reads the
 * target's position afresh, so the path bends along with it.
 */
#include "game/fishing/TransformMover.h"

#include <cmath>
#include <numbers>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/fishing/FishTarget.h"

namespace shoal::game {

engine::Routine TransformMover::MoveTo(engine::Transform& self, const FishTarget& target) const {
    const float duration = _time;
    const float height = _heightFlyFish;
    // The target can go away while the routine is suspended, so this watch is tested after every
    // resume, before the target is read.
    const std::weak_ptr<const void> targetWatch = target.Watch();
    const engine::Vector3 start = self.position();
    constexpr float HalfPi = std::numbers::pi_v<float> / 2.0f;
    float elapsed = 0.0f;
    while (elapsed <= duration) {
        // Time is added before the step, so the first frame already moves. The loop tests the
        // previous value, so the frame that passes the duration is still applied, with u above 1.
        elapsed += engine::Time::DeltaTime();
        const float u = elapsed / duration;
        if (!FishTarget::Exists(targetWatch, target)) {
            co_return;
        }
        const engine::Vector3 end = target.transform().position();
        // Halfway, from height 0 to 2 with an arc of 3, y is about 1.41 + 3 = 4.41.
        const float k = engine::math::Clamp01(u);
        // The vertical term runs on the unclamped progress, so the last frame may end a little
        // past the target's height.
        const engine::Vector3 next(start.x + k * (end.x - start.x),
                                   std::sin(u * HalfPi) * end.y +
                                       height * std::sin(u * std::numbers::pi_v<float>) +
                                       std::cos(u * HalfPi) * start.y,
                                   start.z + k * (end.z - start.z));
        // Facing back toward where it comes from.
        self.SetRotation(engine::math::LookRotation(self.position() - next));
        // Set after the rotation, which needs the old position to find the direction of travel.
        self.SetPosition(next);
        co_await engine::NextFrame{};
    }
}

}  // namespace shoal::game

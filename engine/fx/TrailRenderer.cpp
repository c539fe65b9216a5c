/*
 * Keeps a trail as points in the order they were recorded. Each late frame drops the expired ones
 * from the front and then, while emitting, may append the current position; Fade turns a point's
 * age into opacity.
 */
#include "engine/fx/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace shoal::engine {

float TrailRenderer::Fade(const Point& point) const {
    if (time <= 0.0f) {
        return 0.0f;
    }
    double age = Time::GameTimeAsDouble() - point.recordedAt;
    // With time 2, a point aged 0.5 has opacity 0.75.
    return math::Clamp01(1.0f - static_cast<float>(age) / time);
}

void TrailRenderer::Clear() {
    points_.clear();
    hasRecorded_ = false;
}

void TrailRenderer::OnEnabled() {
    // A trail taken from a pool must not draw a line from where it was last used.
    Clear();
}

void TrailRenderer::OnLateFrame() {
    double now = Time::GameTimeAsDouble();
    // Points are in time order, so everything before the first one still young enough has expired.
    auto expired = std::find_if(points_.begin(), points_.end(), [&](const Point& point) {
        return now - point.recordedAt < static_cast<double>(time);
    });
    points_.erase(points_.begin(), expired);
    if (!emitting) {
        return;
    }
    Vector3 here = transform().position();
    // A minimum distance of 0 or less records a point every frame, even when standing still.
    if (!hasRecorded_ || glm::distance(lastRecorded_, here) >= std::max(0.0f, minVertexDistance)) {
        points_.push_back({here, now});
        lastRecorded_ = here;
        hasRecorded_ = true;
    }
}

}  // namespace shoal::engine

#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace shoal::engine {

// Records the world points its object passes (one whenever it has moved minVertexDistance from
// the last one) while `emitting`; each point fades out and is dropped `time` seconds of game time
// after it was recorded. Updated after every frame.
class TrailRenderer : public Component {
    SHOAL_COMPONENT(TrailRenderer)
  public:
    struct Point {
        Vector3 position;
        double recordedAt;  // game time
    };

    float time = 1.0f;
    float minVertexDistance = 0.1f;
    bool emitting = true;

    const std::vector<Point>& points() const { return points_; }
    // Opacity of a point: 1 when fresh, falling linearly to 0 at the end of its life.
    float Fade(const Point& point) const;
    void Clear();

  protected:
    void OnEnabled() override;
    void OnLateFrame() override;

  private:
    std::vector<Point> points_;
    Vector3 lastRecorded_{0.0f};  // kept when its point expires, so standing still adds nothing
    bool hasRecorded_ = false;
};

}  // namespace shoal::engine

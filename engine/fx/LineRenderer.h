#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Color.h"

namespace shoal::engine {

// A polyline the front end draws, in world space or, with useWorldSpace cleared, in the local
// space of the line's object. Points beyond positionCount are not drawn. A point index outside
// the line is logged and ignored.
class LineRenderer : public Component {
    SHOAL_COMPONENT(LineRenderer)
  public:
    bool useWorldSpace = true;
    float width = 0.05f;
    Color color = Color::White();

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New points start at the origin; a negative count counts as 0.
    void SetPositionCount(int count);
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    const std::vector<Vector3>& positions() const { return positions_; }

  private:
    std::vector<Vector3> positions_;
};

}  // namespace shoal::engine

/*
 * Holds the points of a line in a vector whose size is the point count, so SetPositionCount must
 * make room before SetPosition can write.
 */
#include "engine/fx/LineRenderer.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace shoal::engine {

void LineRenderer::SetPositionCount(int count) {
    // Shrinking drops points from the end; growing again gives zeros there, not the old values.
    positions_.resize(count > 0 ? static_cast<std::size_t>(count) : 0, Vector3(0.0f));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) {
        Log::Warning("LineRenderer on \"" + gameObject().name() + "\": point " +
                     std::to_string(index) + " is outside a line of " +
                     std::to_string(positionCount()) + " points");
        return;
    }
    positions_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        // Unlike a write, a read outside the line logs nothing and gives the origin.
        return Vector3(0.0f);
    }
    return positions_[static_cast<std::size_t>(index)];
}

}  // namespace shoal::engine

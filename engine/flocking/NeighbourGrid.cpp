#include "engine/flocking/NeighbourGrid.h"

#include <algorithm>
#include <cmath>

namespace shoal::engine {

void NeighbourGrid::Build(const std::vector<Vector3>& points, Vector3 boxMin, Vector3 boxMax,
                          float cellSize) {
    Vector3 extent = glm::max(boxMax - boxMin, Vector3(0.0f));
    float size = std::max(cellSize, 1e-3f);
    // A sparse school in a huge box would need more cells than points; larger cells keep the
    // grid's memory and clearing cost in line with the school.
    std::size_t budget = std::max<std::size_t>(64, points.size() * 8);
    for (;;) {
        for (int axis = 0; axis < 3; ++axis) {
            dims_[axis] = std::max(1, static_cast<int>(std::ceil(extent[axis] / size)));
        }
        std::size_t cells = static_cast<std::size_t>(dims_[0]) * dims_[1] * dims_[2];
        if (cells <= budget) {
            break;
        }
        size *= 1.25f;
    }
    origin_ = boxMin;
    cellSize_ = size;
    inverseCellSize_ = 1.0f / size;
    std::size_t cells = static_cast<std::size_t>(dims_[0]) * dims_[1] * dims_[2];

    cellOf_.resize(points.size());
    cellStart_.assign(cells + 1, 0);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vector3& point = points[i];
        std::size_t cell = Cell(CellCoordinate(point.x, 0), CellCoordinate(point.y, 1),
                                CellCoordinate(point.z, 2));
        cellOf_[i] = static_cast<std::uint32_t>(cell);
        ++cellStart_[cell + 1];
    }
    for (std::size_t cell = 0; cell < cells; ++cell) {
        cellStart_[cell + 1] += cellStart_[cell];
    }
    cursor_.assign(cellStart_.begin(), cellStart_.end() - 1);
    sorted_.resize(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        sorted_[cursor_[cellOf_[i]]++] = static_cast<std::uint32_t>(i);
    }
}

int NeighbourGrid::CellCoordinate(float value, int axis) const {
    float scaled = (value - origin_[axis]) * inverseCellSize_;
    if (!(scaled > 0.0f)) {
        return 0;  // also NaN
    }
    int cell =
        scaled >= static_cast<float>(dims_[axis]) ? dims_[axis] - 1 : static_cast<int>(scaled);
    return cell;
}

}  // namespace shoal::engine

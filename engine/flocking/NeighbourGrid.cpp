#include "engine/flocking/NeighbourGrid.h"

#include <algorithm>
#include <cmath>

namespace shoal::engine {

namespace {

// In a flat box the cells along x are this many times narrower than the search radius: a run then
// covers 2 + 1/kFlatSplit radii along x instead of 3, with one run per z all the same.
constexpr float kFlatSplit = 4.0f;

}  // namespace

void NeighbourGrid::Build(const std::vector<Vector3>& points, Vector3 boxMin, Vector3 boxMax,
                          float radius) {
    Vector3 extent = glm::max(boxMax - boxMin, Vector3(0.0f));
    float size = std::max(radius, 1e-3f);
    auto cellsAlong = [&](int axis, float cell) {
        return std::max(1, static_cast<int>(std::ceil(extent[axis] / cell)));
    };
    // A sparse school in a huge box would need more cells than points; larger cells keep the
    // grid's memory and clearing cost in line with the school.
    std::size_t budget = std::max<std::size_t>(64, points.size() * 8);
    Vector3 cellSize(size);
    for (;;) {
        dims_[1] = cellsAlong(1, size);
        dims_[2] = cellsAlong(2, size);
        flat_ = dims_[1] <= 3;
        cellSize = Vector3(flat_ ? size / kFlatSplit : size, size, size);
        dims_[0] = cellsAlong(0, cellSize.x);
        std::size_t cells = static_cast<std::size_t>(dims_[0]) * dims_[1] * dims_[2];
        if (cells <= budget) {
            break;
        }
        size *= 1.25f;
    }
    origin_ = boxMin;
    radius_ = std::max(radius, 0.0f);
    inverseCellSize_ = 1.0f / cellSize;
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

}  // namespace shoal::engine

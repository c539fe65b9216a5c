#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace shoal::engine {

// A uniform grid over a box, rebuilt from the points each step by a counting sort: every cell
// lists its points in index order, contiguous in one array. With cells at least as large as the
// search radius, a point's neighbours lie in its own cell and the 26 around it. Storage is reused
// from step to step.
class NeighbourGrid {
  public:
    // Cells are `cellSize` or larger: the grid keeps at most about 8 cells per point.
    void Build(const std::vector<Vector3>& points, Vector3 boxMin, Vector3 boxMax, float cellSize);

    // Calls visit(index) for every point in the 3 x 3 x 3 cells around `point`.
    template <class Visit>
    void ForEachNear(Vector3 point, Visit&& visit) const {
        int cx = CellCoordinate(point.x, 0);
        int cy = CellCoordinate(point.y, 1);
        int cz = CellCoordinate(point.z, 2);
        for (int z = cz - 1; z <= cz + 1; ++z) {
            if (z < 0 || z >= dims_[2]) {
                continue;
            }
            for (int y = cy - 1; y <= cy + 1; ++y) {
                if (y < 0 || y >= dims_[1]) {
                    continue;
                }
                // The three cells along x are adjacent in storage: one contiguous run.
                int x0 = cx > 0 ? cx - 1 : 0;
                int x1 = cx + 1 < dims_[0] ? cx + 1 : dims_[0] - 1;
                std::size_t row = (static_cast<std::size_t>(z) * dims_[1] + y) * dims_[0];
                std::uint32_t begin = cellStart_[row + x0];
                std::uint32_t end = cellStart_[row + x1 + 1];
                for (std::uint32_t k = begin; k < end; ++k) {
                    visit(sorted_[k]);
                }
            }
        }
    }

    float cellSize() const { return cellSize_; }
    std::size_t cellCount() const { return cellStart_.empty() ? 0 : cellStart_.size() - 1; }

  private:
    int CellCoordinate(float value, int axis) const;

    Vector3 origin_{0.0f};
    float cellSize_ = 1.0f;
    float inverseCellSize_ = 1.0f;
    int dims_[3] = {1, 1, 1};
    std::vector<std::uint32_t> cellOf_;
    std::vector<std::uint32_t> cellStart_;  // cellCount + 1 prefix sums
    std::vector<std::uint32_t> cursor_;
    std::vector<std::uint32_t> sorted_;
};

}  // namespace shoal::engine

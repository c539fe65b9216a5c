#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace shoal::engine {

// A uniform grid over a box, rebuilt from the points each step by a counting sort: the points are
// put in cell order (within a cell, in index order), so each cell is one run of slots. With cells
// at least as large as the search radius, a point's neighbours lie in its own cell and the 26
// around it. Cells are stored with y varying fastest, then x, then z: a column of cells along y
// is one run, and in a flat box (at most three cells high) the whole 3 x 3 x 3 neighbourhood is
// three runs. Storage is reused from step to step.
class NeighbourGrid {
  public:
    // Cells are `cellSize` or larger: the grid keeps at most about 8 cells per point.
    void Build(const std::vector<Vector3>& points, Vector3 boxMin, Vector3 boxMax, float cellSize);

    // Calls visit(begin, end) for runs of slots that together cover the 3 x 3 x 3 cells around
    // `point` (in a flat box, whole columns: a few more cells than that). order()[slot] is the
    // index of the point in a slot.
    template <class Visit>
    void ForEachRunNear(Vector3 point, Visit&& visit) const {
        int cx = CellCoordinate(point.x, 0);
        int cy = CellCoordinate(point.y, 1);
        int cz = CellCoordinate(point.z, 2);
        int x0 = cx > 0 ? cx - 1 : 0;
        int x1 = cx + 1 < dims_[0] ? cx + 1 : dims_[0] - 1;
        int y0 = cy > 0 ? cy - 1 : 0;
        int y1 = cy + 1 < dims_[1] ? cy + 1 : dims_[1] - 1;
        bool flat = dims_[1] <= 3;
        for (int z = cz - 1; z <= cz + 1; ++z) {
            if (z < 0 || z >= dims_[2]) {
                continue;
            }
            if (flat) {
                VisitRun(Cell(x0, 0, z), Cell(x1, dims_[1] - 1, z), visit);
                continue;
            }
            for (int x = x0; x <= x1; ++x) {
                VisitRun(Cell(x, y0, z), Cell(x, y1, z), visit);
            }
        }
    }

    // Point indices in slot order.
    const std::vector<std::uint32_t>& order() const { return sorted_; }
    float cellSize() const { return cellSize_; }
    std::size_t cellCount() const { return cellStart_.empty() ? 0 : cellStart_.size() - 1; }

  private:
    int CellCoordinate(float value, int axis) const;
    std::size_t Cell(int x, int y, int z) const {
        return (static_cast<std::size_t>(z) * dims_[0] + x) * dims_[1] + y;
    }
    template <class Visit>
    void VisitRun(std::size_t firstCell, std::size_t lastCell, Visit& visit) const {
        std::uint32_t begin = cellStart_[firstCell];
        std::uint32_t end = cellStart_[lastCell + 1];
        if (begin < end) {
            visit(begin, end);
        }
    }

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

#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace shoal::engine {

// A grid over a box, rebuilt from the points each step by a counting sort: the points are put in
// cell order (within a cell, in index order), so each cell is one run of slots, and a query visits
// the cells that reach within the search radius of a point on every axis. Cells are stored with y
// varying fastest, then x, then z: a column of cells along y is one run. In a flat box (at most
// three cells high) every column is searched whole, so the cells along x and y of one z are one
// run; there the cells are cut finer along x, so that run reaches little past the search radius
// on either side. Elsewhere cells are at least as large as the radius. Storage is reused from
// step to step.
class NeighbourGrid {
  public:
    // `radius` is the search radius of the queries; the grid keeps at most about 8 cells per
    // point, with larger cells where the box is large for the school.
    void Build(const std::vector<Vector3>& points, Vector3 boxMin, Vector3 boxMax, float radius);

    // Calls visit(begin, end) for runs of slots that together cover the cells within the search
    // radius of `point` along each axis (in a flat box, whole columns). order()[slot] is the
    // index of the point in a slot.
    template <class Visit>
    void ForEachRunNear(Vector3 point, Visit&& visit) const {
        int x0 = CellCoordinate(point.x - radius_, 0);
        int x1 = CellCoordinate(point.x + radius_, 0);
        int z0 = CellCoordinate(point.z - radius_, 2);
        int z1 = CellCoordinate(point.z + radius_, 2);
        if (flat_) {
            for (int z = z0; z <= z1; ++z) {
                VisitRun(Cell(x0, 0, z), Cell(x1, dims_[1] - 1, z), visit);
            }
            return;
        }
        int y0 = CellCoordinate(point.y - radius_, 1);
        int y1 = CellCoordinate(point.y + radius_, 1);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                VisitRun(Cell(x, y0, z), Cell(x, y1, z), visit);
            }
        }
    }

    // Point indices in slot order.
    const std::vector<std::uint32_t>& order() const { return sorted_; }

  private:
    int CellCoordinate(float value, int axis) const {
        float scaled = (value - origin_[axis]) * inverseCellSize_[axis];
        if (!(scaled > 0.0f)) {
            return 0;  // also NaN
        }
        return scaled >= static_cast<float>(dims_[axis]) ? dims_[axis] - 1
                                                         : static_cast<int>(scaled);
    }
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
    Vector3 inverseCellSize_{1.0f};
    float radius_ = 1.0f;
    bool flat_ = false;
    int dims_[3] = {1, 1, 1};
    std::vector<std::uint32_t> cellOf_;
    std::vector<std::uint32_t> cellStart_;  // cellCount + 1 prefix sums
    std::vector<std::uint32_t> cursor_;
    std::vector<std::uint32_t> sorted_;
};

}  // namespace shoal::engine

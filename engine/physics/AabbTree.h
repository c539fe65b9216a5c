#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/physics/ColliderShape.h"

namespace shoal::engine {

// A bounding-volume tree over boxes, rebuilt from scratch (top down, split at the median of the
// longest axis). Leaves hold the caller's item indices. Rebuilding reuses its storage.
class AabbTree {
  public:
    // `boxes` is indexed by item; `items` lists the items the tree holds.
    void Build(const std::vector<Aabb>& boxes, const std::vector<std::uint32_t>& items);
    // Same items, moved boxes: recomputes the node boxes without re-sorting (looser but cheap).
    void Refit(const std::vector<Aabb>& boxes);

    // Visits every item whose box, grown by `radius`, the segment from origin along direction
    // (unit) up to maxDistance touches. `visit(item)` returns the new maxDistance (the caller
    // shortens it as hits come in).
    template <class Visit>
    void QuerySegment(Vector3 origin, Vector3 direction, float radius, float maxDistance,
                      Visit&& visit) const;
    // Visits every item whose box overlaps `box`.
    template <class Visit>
    void QueryBox(const Aabb& box, Visit&& visit) const;

    bool empty() const { return nodes_.empty(); }

  private:
    struct Node {
        Aabb box;
        std::uint32_t left = 0;   // first child, or first item for a leaf
        std::uint32_t count = 0;  // items in a leaf; 0 for an inner node (children left, left+1)
    };

    void BuildNode(std::uint32_t node, std::uint32_t begin, std::uint32_t end,
                   const std::vector<Aabb>& boxes);
    static bool SegmentTouches(const Aabb& box, Vector3 origin, Vector3 inverseDirection,
                               float maxDistance);

    std::vector<Node> nodes_;
    std::vector<std::uint32_t> items_;
    mutable std::vector<std::uint32_t> stack_;
};

}  // namespace shoal::engine

#include "engine/physics/AabbTree.inl"

/*
 * Builds and maintains a binary tree of boxes in one flat node array. Build copies the item list
 * and BuildNode partitions it in place, so a leaf needs only the start and length of its range in
 * items_. Refit keeps that partition and recomputes boxes alone, so it relies on an earlier Build
 * and on item numbers that still mean the same boxes. SegmentTouches is the box test for segments.
 */
#include "engine/physics/AabbTree.h"

#include <algorithm>
#include <cmath>

namespace shoal::engine {
namespace {

constexpr std::uint32_t kLeafSize = 4;

Aabb Union(const Aabb& a, const Aabb& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

}  // namespace

void AabbTree::Build(const std::vector<Aabb>& boxes, const std::vector<std::uint32_t>& items) {
    nodes_.clear();
    items_.assign(items.begin(), items.end());
    if (items_.empty()) {
        return;
    }
    nodes_.emplace_back();
    BuildNode(0, 0, static_cast<std::uint32_t>(items_.size()), boxes);
}

void AabbTree::BuildNode(std::uint32_t node, std::uint32_t begin, std::uint32_t end,
                         const std::vector<Aabb>& boxes) {
    Aabb box = boxes[items_[begin]];
    // The split axis follows the spread of the centres, so one very long item does not decide it
    // by its size.
    Aabb centres{box.Center(), box.Center()};
    for (std::uint32_t i = begin + 1; i < end; ++i) {
        const Aabb& item = boxes[items_[i]];
        box = Union(box, item);
        centres = Union(centres, Aabb{item.Center(), item.Center()});
    }
    nodes_[node].box = box;
    if (end - begin <= kLeafSize) {
        nodes_[node].left = begin;
        nodes_[node].count = end - begin;
        return;
    }
    Vector3 spread = centres.max - centres.min;
    int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    // Splitting by count leaves neither half empty, even when all centres coincide: 5 items become
    // 2 and 3, and both are leaves.
    std::uint32_t middle = begin + (end - begin) / 2;
    // Ties broken by item number keep the tree the same for the same input.
    std::nth_element(items_.begin() + begin, items_.begin() + middle, items_.begin() + end,
                     [&](std::uint32_t a, std::uint32_t b) {
                         float ca = boxes[a].Center()[axis];
                         float cb = boxes[b].Center()[axis];
                         return ca != cb ? ca < cb : a < b;
                     });
    // Growing nodes_ may move its storage, so nodes are reached by index and no reference is held
    // across these lines.
    auto children = static_cast<std::uint32_t>(nodes_.size());
    nodes_.emplace_back();
    nodes_.emplace_back();
    nodes_[node].left = children;
    nodes_[node].count = 0;
    BuildNode(children, begin, middle, boxes);
    BuildNode(children + 1, middle, end, boxes);
}

void AabbTree::Refit(const std::vector<Aabb>& boxes) {
    // Children always come after their parent, so a backward pass sees them first.
    for (std::size_t i = nodes_.size(); i-- > 0;) {
        Node& node = nodes_[i];
        if (node.count == 0) {
            node.box = Union(nodes_[node.left].box, nodes_[node.left + 1].box);
            continue;
        }
        Aabb box = boxes[items_[node.left]];
        for (std::uint32_t k = 1; k < node.count; ++k) {
            box = Union(box, boxes[items_[node.left + k]]);
        }
        node.box = box;
    }
}

bool AabbTree::SegmentTouches(const Aabb& box, Vector3 origin, Vector3 inverseDirection,
                              float maxDistance) {
    float near = 0.0f;
    float far = maxDistance;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces has an infinite inverse, and zero times infinity would
        // give NaN, so containment decides this axis.
        if (std::isinf(inverseDirection[i])) {
            if (origin[i] < box.min[i] || origin[i] > box.max[i]) {
                return false;
            }
            continue;
        }
        float t0 = (box.min[i] - origin[i]) * inverseDirection[i];
        float t1 = (box.max[i] - origin[i]) * inverseDirection[i];
        // A negative direction meets the max face first: origin 6, faces 2 and 4, inverse -1 give
        // 4 and 2, swapped to 2 and 4.
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        near = std::max(near, t0);
        far = std::min(far, t1);
        if (near > far) {
            return false;
        }
    }
    return true;
}

}  // namespace shoal::engine

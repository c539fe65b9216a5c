#pragma once

// Template parts of AabbTree, included by AabbTree.h.

namespace shoal::engine {

template <class Visit>
void AabbTree::QuerySegment(Vector3 origin, Vector3 direction, float radius, float maxDistance,
                            Visit&& visit) const {
    if (nodes_.empty()) {
        return;
    }
    auto inverse = [](float d) {
        return d != 0.0f ? 1.0f / d : std::numeric_limits<float>::infinity();
    };
    Vector3 inverseDirection(inverse(direction.x), inverse(direction.y), inverse(direction.z));
    stack_.clear();
    stack_.push_back(0);
    while (!stack_.empty()) {
        const Node& node = nodes_[stack_.back()];
        stack_.pop_back();
        if (!SegmentTouches(node.box.Expanded(radius), origin, inverseDirection, maxDistance)) {
            continue;
        }
        if (node.count == 0) {
            stack_.push_back(node.left + 1);
            stack_.push_back(node.left);
            continue;
        }
        for (std::uint32_t i = 0; i < node.count; ++i) {
            maxDistance = visit(items_[node.left + i]);
        }
    }
}

template <class Visit>
void AabbTree::QueryBox(const Aabb& box, Visit&& visit) const {
    if (nodes_.empty()) {
        return;
    }
    stack_.clear();
    stack_.push_back(0);
    while (!stack_.empty()) {
        const Node& node = nodes_[stack_.back()];
        stack_.pop_back();
        if (!node.box.Overlaps(box)) {
            continue;
        }
        if (node.count == 0) {
            stack_.push_back(node.left + 1);
            stack_.push_back(node.left);
            continue;
        }
        for (std::uint32_t i = 0; i < node.count; ++i) {
            visit(items_[node.left + i]);
        }
    }
}

}  // namespace shoal::engine

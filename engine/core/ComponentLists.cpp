/*
 * Keeps one sorted member list per requested component type and mirrors membership in each
 * component's listedIn_ bits. Join offers a component to every list in use and Leave takes it out
 * again; both go through the same ordering, so creation orders must not change while a component
 * is listed.
 */
#include "engine/core/ComponentLists.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace shoal::engine {
namespace {

// FindObjectsOfType's order: objects as they were made, then their components as they were added.
bool Before(const Component* a, const Component* b) {
    const std::uint64_t objectA = a->gameObject().creationOrder();
    const std::uint64_t objectB = b->gameObject().creationOrder();
    return objectA != objectB ? objectA < objectB : a->creationOrder() < b->creationOrder();
}

std::uint64_t Bit(std::size_t slot) {
    return std::uint64_t{1} << slot;
}

}  // namespace

std::size_t ComponentLists::NextSlot() {
    // Shared by the whole process, so a type has the same slot in every ComponentLists.
    static std::atomic<std::size_t> next{0};
    const std::size_t slot = next.fetch_add(1);
    if (slot >= MaxTypes) {
        throw std::logic_error("more component types have lists than a component has bits for");
    }
    return slot;
}

bool ComponentLists::IsListed(const Component& component, std::size_t slot) {
    return (component.listedIn_ & Bit(slot)) != 0;
}

ComponentLists::List& ComponentLists::Slot(std::size_t slot) {
    if (slot >= lists_.size()) {
        // Growing can move the lists, so a reference to one holds only until a higher slot is
        // added.
        lists_.resize(slot + 1);
    }
    return lists_[slot];
}

void ComponentLists::Admit(List& list, std::size_t slot, Component& component) {
    // The bit test comes first: it stops duplicates and spares listed components the type test.
    if (IsListed(component, slot) || !list.accepts(component)) {
        return;
    }
    component.listedIn_ |= Bit(slot);
    // New objects come last, so this is mostly an append.
    if (list.members.empty() || Before(list.members.back(), &component)) {
        list.members.push_back(&component);
    } else {
        // Needed when an older object is activated late: with objects 1 and 3 listed, object 2
        // goes between them.
        list.members.insert(
            std::upper_bound(list.members.begin(), list.members.end(), &component, Before),
            &component);
    }
}

void ComponentLists::Join(Component& component) {
    for (std::size_t slot = 0; slot < lists_.size(); ++slot) {
        // A slot taken by a type that was asked for only in another ComponentLists has no test
        // here.
        if (lists_[slot].accepts != nullptr) {
            Admit(lists_[slot], slot, component);
        }
    }
}

void ComponentLists::Leave(Component& component) {
    for (std::size_t slot = 0; component.listedIn_ != 0 && slot < lists_.size(); ++slot) {
        if (!IsListed(component, slot)) {
            continue;
        }
        component.listedIn_ &= ~Bit(slot);
        std::vector<Component*>& members = lists_[slot].members;
        // Before reads the owner's creation order, so the component must still have its object
        // when it leaves.
        const auto at = std::lower_bound(members.begin(), members.end(), &component, Before);
        if (at != members.end() && *at == &component) {
            members.erase(at);
        }
    }
}

}  // namespace shoal::engine

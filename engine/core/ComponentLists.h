#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace shoal::engine {

class Component;

// The components of the types someone asked for, as FindObjectsOfType would find them (on
// active objects, not destroyed, in the order their objects and then they were made), kept up to
// date as components come and go instead of searched for. A reader of a list every frame (the
// renderer) walks it without a type test or an allocation; the type tests run once, when a
// component joins. A type's list exists from the first time it is asked for.
class ComponentLists {
  public:
    // At most this many types have lists in one process: each component keeps one bit per list.
    static constexpr std::size_t MaxTypes = 64;

    template <class T>
    class View {
      public:
        class Iterator {
          public:
            explicit Iterator(Component* const* at) : at_(at) {}
            T* operator*() const { return static_cast<T*>(*at_); }
            Iterator& operator++() {
                ++at_;
                return *this;
            }
            bool operator!=(const Iterator& other) const { return at_ != other.at_; }

          private:
            Component* const* at_;
        };

        explicit View(const std::vector<Component*>& members) : members_(&members) {}
        Iterator begin() const { return Iterator(members_->data()); }
        Iterator end() const { return Iterator(members_->data() + members_->size()); }
        std::size_t size() const { return members_->size(); }
        bool empty() const { return members_->empty(); }
        T* front() const { return static_cast<T*>(members_->front()); }

      private:
        const std::vector<Component*>* members_;
    };

    // T's list; made, from the components `forEachCandidate` offers, when first asked for.
    template <class T, class ForEach>
    View<T> Of(const ForEach& forEachCandidate) {
        const std::size_t slot = SlotOf<T>();
        List& list = Slot(slot);
        if (list.accepts == nullptr) {
            list.accepts = [](const Component& component) {
                return dynamic_cast<const T*>(&component) != nullptr;
            };
            forEachCandidate([&](Component& component) { Admit(list, slot, component); });
        }
        return View<T>(list.members);
    }

    // `component` as a T when it is on T's list, without a type test.
    template <class T>
    T* AsListed(const Component& component) const {
        return IsListed(component, SlotOf<T>())
                   ? static_cast<T*>(const_cast<Component*>(&component))
                   : nullptr;
    }

    // A component whose object became active (or that was added to an active object).
    void Join(Component& component);
    // A component whose object became inactive, or that is destroyed.
    void Leave(Component& component);

  private:
    struct List {
        bool (*accepts)(const Component&) = nullptr;
        std::vector<Component*> members;
    };

    template <class T>
    static std::size_t SlotOf() {
        static const std::size_t slot = NextSlot();
        return slot;
    }
    static std::size_t NextSlot();
    static bool IsListed(const Component& component, std::size_t slot);
    List& Slot(std::size_t slot);
    static void Admit(List& list, std::size_t slot, Component& component);

    std::vector<List> lists_;
};

}  // namespace shoal::engine

#pragma once

#include <memory>
#include <utility>

namespace shoal::sdk {

// Lets callbacks that an outside SDK or a timer may run after their owner is gone find that out:
// a guarded callback does nothing once the owner has been destroyed.
template <class Owner>
class WeakSelf {
  public:
    explicit WeakSelf(Owner* owner) : _owner(std::make_shared<Owner*>(owner)) {}
    WeakSelf(const WeakSelf&) = delete;
    WeakSelf& operator=(const WeakSelf&) = delete;

    // `action` is called with the owner first, then the callback's own arguments.
    template <class Action>
    auto Guard(Action action) const {
        return [weak = std::weak_ptr<Owner*>(_owner), action = std::move(action)](auto&&... args) {
            if (auto owner = weak.lock()) {
                action(**owner, std::forward<decltype(args)>(args)...);
            }
        };
    }

  private:
    std::shared_ptr<Owner*> _owner;
};

}  // namespace shoal::sdk

#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

namespace shoal::engine {

// Identifies a handler given as a lambda, which has no identity of its own.
struct Subscription {
    std::uint64_t id = 0;
};

// An observer event: subscribing adds a handler, unsubscribing removes the same handler (the last
// one added, when it was added twice), raising calls the handlers in subscription order. A raise
// calls the handlers that were subscribed when it began, so handlers may subscribe or unsubscribe
// during a raise. Replacing the list is atomic, so subscriptions from several threads are safe;
// a raise takes no allocation.
//
// Subscriptions belong to one event instance: copying an event (as copying a component does)
// yields an event with no handlers.
template <class... Args>
class Event {
  public:
    using Function = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) : Event() {}
    Event& operator=(const Event&) { return *this; }

    template <class Target, class Owner>
    requires std::is_base_of_v<Owner, Target>
    void Subscribe(Target* target, void (Owner::*method)(Args...)) {
        Owner* owner = target;
        Add(Handler{MemberKey(owner, method),
                    [owner, method](Args... args) { (owner->*method)(args...); }});
    }

    template <class Target, class Owner>
    requires std::is_base_of_v<Owner, Target>
    void Unsubscribe(Target* target, void (Owner::*method)(Args...)) {
        Owner* owner = target;
        Remove(MemberKey(owner, method));
    }

    void Subscribe(void (*function)(Args...)) {
        Add(Handler{FunctionKey(function), [function](Args... args) { function(args...); }});
    }

    void Unsubscribe(void (*function)(Args...)) { Remove(FunctionKey(function)); }

    [[nodiscard]] Subscription Subscribe(Function function) {
        Subscription subscription{nextToken_.fetch_add(1) + 1};
        Key key;
        key.token = subscription.id;
        Add(Handler{key, std::move(function)});
        return subscription;
    }

    void Unsubscribe(Subscription subscription) {
        Key key;
        key.token = subscription.id;
        Remove(key);
    }

    void Raise(Args... args) const {
        std::shared_ptr<const List> handlers = Snapshot();
        if (!handlers) {
            return;
        }
        for (const Handler& handler : *handlers) {
            handler.call(args...);
        }
    }

    std::size_t HandlerCount() const {
        std::shared_ptr<const List> handlers = Snapshot();
        return handlers ? handlers->size() : 0;
    }

    void Clear() {
        std::lock_guard lock(mutex_);
        handlers_.reset();
    }

  private:
    struct Key {
        const void* target = nullptr;
        std::array<unsigned char, 16> method{};
        std::uint64_t token = 0;
        bool operator==(const Key&) const = default;
    };

    struct Handler {
        Key key;
        Function call;
    };

    using List = std::vector<Handler>;

    template <class Owner, class Method>
    static Key MemberKey(const Owner* target, Method method) {
        static_assert(sizeof(Method) <= sizeof(Key::method));
        Key key;
        key.target = target;
        std::memcpy(key.method.data(), &method, sizeof(Method));
        return key;
    }

    static Key FunctionKey(void (*function)(Args...)) {
        Key key;
        std::memcpy(key.method.data(), &function, sizeof(function));
        return key;
    }

    std::shared_ptr<const List> Snapshot() const {
        std::lock_guard lock(mutex_);
        return handlers_;
    }

    void Add(Handler handler) {
        std::lock_guard lock(mutex_);
        auto next = handlers_ ? std::make_shared<List>(*handlers_) : std::make_shared<List>();
        next->push_back(std::move(handler));
        handlers_ = std::move(next);
    }

    void Remove(const Key& key) {
        std::lock_guard lock(mutex_);
        if (!handlers_) {
            return;
        }
        for (auto it = handlers_->rbegin(); it != handlers_->rend(); ++it) {
            if (it->key == key) {
                auto next = std::make_shared<List>(*handlers_);
                next->erase(next->begin() + (std::distance(it, handlers_->rend()) - 1));
                handlers_ = next->empty() ? nullptr : std::move(next);
                return;
            }
        }
    }

    mutable std::mutex mutex_;
    std::shared_ptr<const List> handlers_;
    inline static std::atomic<std::uint64_t> nextToken_{0};
};

}  // namespace shoal::engine

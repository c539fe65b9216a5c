#pragma once

#include <algorithm>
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
// one added, when it was added twice), raising calls the handlers in subscription order. Handlers
// may subscribe or unsubscribe during a raise: one added then waits for the next raise, one
// removed is not called any more. Subscriptions from several threads are safe; raising happens
// on the main thread.
//
// Member and free-function handlers are stored without allocating, and the list keeps its
// capacity, so objects that subscribe and unsubscribe as they cycle through a pool cost no heap
// allocation once play is steady.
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
        Add(Handler{MemberKey(owner, method), &InvokeMember<Owner>, nullptr});
    }

    template <class Target, class Owner>
    requires std::is_base_of_v<Owner, Target>
    void Unsubscribe(Target* target, void (Owner::*method)(Args...)) {
        Owner* owner = target;
        Remove(MemberKey(owner, method));
    }

    void Subscribe(void (*function)(Args...)) {
        Add(Handler{FunctionKey(function), &InvokeFree, nullptr});
    }

    void Unsubscribe(void (*function)(Args...)) { Remove(FunctionKey(function)); }

    [[nodiscard]] Subscription Subscribe(Function function) {
        Subscription subscription{nextToken_.fetch_add(1) + 1};
        Key key;
        key.token = subscription.id;
        Add(Handler{key, &InvokeStored, std::make_shared<Function>(std::move(function))});
        return subscription;
    }

    void Unsubscribe(Subscription subscription) {
        Key key;
        key.token = subscription.id;
        Remove(key);
    }

    void Raise(Args... args) const {
        std::size_t count = 0;
        {
            std::lock_guard lock(mutex_);
            if (handlers_.empty()) {
                return;
            }
            ++raising_;
            count = handlers_.size();
        }
        for (std::size_t i = 0; i < count; ++i) {
            Handler handler;
            {
                std::lock_guard lock(mutex_);
                handler = handlers_[i];
            }
            if (!handler.removed) {
                handler.invoke(handler, args...);
            }
        }
        std::lock_guard lock(mutex_);
        if (--raising_ == 0 && hasRemoved_) {
            std::erase_if(handlers_, [](const Handler& h) { return h.removed; });
            hasRemoved_ = false;
        }
    }

    std::size_t HandlerCount() const {
        std::lock_guard lock(mutex_);
        return static_cast<std::size_t>(std::count_if(handlers_.begin(), handlers_.end(),
                                                      [](const Handler& h) { return !h.removed; }));
    }

    void Clear() {
        std::lock_guard lock(mutex_);
        if (raising_ > 0) {
            for (Handler& handler : handlers_) {
                handler.removed = true;
            }
            hasRemoved_ = !handlers_.empty();
        } else {
            handlers_.clear();
        }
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
        void (*invoke)(const Handler&, Args...) = nullptr;
        std::shared_ptr<Function> function;  // lambdas only
        bool removed = false;
    };

    template <class Owner>
    static void InvokeMember(const Handler& handler, Args... args) {
        void (Owner::*method)(Args...);
        std::memcpy(&method, handler.key.method.data(), sizeof method);
        (static_cast<Owner*>(const_cast<void*>(handler.key.target))->*method)(args...);
    }

    static void InvokeFree(const Handler& handler, Args... args) {
        void (*function)(Args...);
        std::memcpy(&function, handler.key.method.data(), sizeof function);
        function(args...);
    }

    static void InvokeStored(const Handler& handler, Args... args) { (*handler.function)(args...); }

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

    void Add(Handler handler) {
        std::lock_guard lock(mutex_);
        handlers_.push_back(std::move(handler));
    }

    void Remove(const Key& key) {
        std::lock_guard lock(mutex_);
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
            if (!it->removed && it->key == key) {
                if (raising_ > 0) {
                    // A raise is walking the list by index: mark now, erase once it is done.
                    it->removed = true;
                    hasRemoved_ = true;
                } else {
                    handlers_.erase(std::next(it).base());
                }
                return;
            }
        }
    }

    mutable std::mutex mutex_;
    // Mutable: a raise erases what was removed while it ran.
    mutable std::vector<Handler> handlers_;
    mutable int raising_ = 0;
    mutable bool hasRemoved_ = false;
    inline static std::atomic<std::uint64_t> nextToken_{0};
};

}  // namespace shoal::engine

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace shoal::platform {

// A notification of an outside SDK: subscribers are called in the order they subscribed. Raised
// on the thread the SDK names for it; a handler may subscribe or unsubscribe while it runs (the
// change applies from the next raise).
template <class... Args>
class VendorSignal {
  public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    struct Handlers {
        std::vector<std::pair<Token, Handler>> entries;
        Token lastToken = 0;
        void Remove(Token token) {
            std::erase_if(entries, [token](const auto& entry) { return entry.first == token; });
        }
    };

    Token Subscribe(Handler handler) {
        _handlers->entries.emplace_back(++_handlers->lastToken, std::move(handler));
        return _handlers->lastToken;
    }
    void Unsubscribe(Token token) { _handlers->Remove(token); }
    void Raise(const Args&... args) const {
        const auto entries = _handlers->entries;
        for (const auto& entry : entries) {
            entry.second(args...);
        }
    }
    std::size_t SubscriberCount() const { return _handlers->entries.size(); }
    // Lets a subscription outlive the SDK it subscribed to.
    std::weak_ptr<Handlers> Weak() const { return _handlers; }

  private:
    std::shared_ptr<Handlers> _handlers = std::make_shared<Handlers>();
};

// Subscriptions of one owner, cancelled together when the owner goes. Cancelling is harmless
// when the SDK went first.
class VendorSubscriptions {
  public:
    VendorSubscriptions() = default;
    VendorSubscriptions(const VendorSubscriptions&) = delete;
    VendorSubscriptions& operator=(const VendorSubscriptions&) = delete;
    ~VendorSubscriptions() { Clear(); }

    template <class... Args>
    void Add(VendorSignal<Args...>& signal, typename VendorSignal<Args...>::Handler handler) {
        const auto token = signal.Subscribe(std::move(handler));
        _cancels.push_back([weak = signal.Weak(), token] {
            if (auto handlers = weak.lock()) {
                handlers->Remove(token);
            }
        });
    }
    void Clear() {
        for (auto& cancel : _cancels) {
            cancel();
        }
        _cancels.clear();
    }

  private:
    std::vector<std::function<void()>> _cancels;
};

}  // namespace shoal::platform

/*
 * Keeps the subscriber list as an immutable snapshot: writers copy it, change the copy and swap it
 * in, while a raise walks the snapshot it loaded.
 */
#include "sdk/ads/IAdsLoader.h"

namespace shoal::sdk {

ReloadNotification::Token ReloadNotification::Add(std::function<void()> handler) {
    const Token token = ++_lastToken;
    auto current = _list.load();
    while (true) {
        // Rebuilt on every turn, because a failed exchange reloads the current list. The handler
        // is copied, not moved, so a retry still has it.
        auto next = std::make_shared<List>(*current);
        next->emplace_back(token, handler);
        if (_list.compare_exchange_weak(current, std::move(next))) {
            return token;
        }
    }
}

void ReloadNotification::Remove(Token token) {
    auto current = _list.load();
    while (true) {
        auto next = std::make_shared<List>(*current);
        std::erase_if(*next, [token](const auto& entry) { return entry.first == token; });
        if (_list.compare_exchange_weak(current, std::move(next))) {
            return;
        }
    }
}

void ReloadNotification::Raise() const {
    // Handlers added or removed during this raise take effect from the next one.
    const auto list = _list.load();
    for (const auto& entry : *list) {
        entry.second();
    }
}

}  // namespace shoal::sdk

#pragma once

#include <memory>

#include "sdk/ads/IAdsService.h"

namespace shoal::game {

// Expires with the component that holds it; a copied component gets a token of its own.
class LifetimeToken {
  public:
    LifetimeToken() = default;
    LifetimeToken(const LifetimeToken&) {}
    LifetimeToken& operator=(const LifetimeToken&) { return *this; }
    std::weak_ptr<const int> Watch() const { return _token; }

  private:
    std::shared_ptr<const int> _token = std::make_shared<const int>(0);
};

// The game's one way to the SDK's ads facade.
class GameAds {
  public:
    // The SDK's facade, or none when the game runs without the SDK.
    static sdk::IAdsService* Service();
    // A launch without the SDK (the game's own tests) may hand the game another ads service;
    // none gives the SDK's facade back.
    static void Override(sdk::IAdsService* service) { overridden = service; }

    // A show callback that reaches `owner` only while the owner's token lives.
    template <class T>
    static sdk::IAdsService::ShowCallback WhileAlive(T& owner, const LifetimeToken& token,
                                                     void (T::*handler)(bool)) {
        return [alive = token.Watch(), &owner, handler](bool result) {
            if (!alive.expired()) {
                (owner.*handler)(result);
            }
        };
    }

  private:
    static inline sdk::IAdsService* overridden = nullptr;
};

}  // namespace shoal::game

#pragma once

#include <cstdint>
#include <string>

namespace shoal::engine {
class GameObject;
class Runtime;
}  // namespace shoal::engine

namespace shoal::web {

// What a screen reader needs of the canvas, as the page mirrors it in HTML: the wallet, the
// current lake, and every button on the screen (the shop's with their prices, the consent
// form's, a panel waiting for its tap) with its words and its place as shares of the game's
// screen. A button is known by a number the page hands back to press it.
class AccessibleMirror {
  public:
    explicit AccessibleMirror(engine::Runtime& runtime) : runtime_(runtime) {}

    // {"wallet": "1.2k", "lake": "Lake1", "buttons": [{"id", "label", "x", "y", "w", "h"}]},
    // with y from the top.
    std::string State() const;
    // Taps the button `id` names, as a finger on it would; false when it is no longer shown.
    bool Press(std::uintptr_t id) const;

  private:
    engine::Runtime& runtime_;
};

}  // namespace shoal::web

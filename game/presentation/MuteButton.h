#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/PointerClickHandler.h"

namespace shoal::engine {
class Image;
}  // namespace shoal::engine

namespace shoal::game {

// Turns the sound off and on when tapped; its icon shows which it is, whichever way it changed
// (the M key changes it too).
class MuteButton : public engine::Component, public engine::IPointerClickHandler {
    SHOAL_COMPONENT(MuteButton)
  public:
    engine::Image* _icon = nullptr;
    // Sprite names.
    std::string _soundOn;
    std::string _soundOff;

    void OnPointerClick() override;

  protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    void ShowState();
};

}  // namespace shoal::game

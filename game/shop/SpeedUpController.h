#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace shoal::game {

// Raises and lowers the game speed in half steps, never to a standstill.
class SpeedUpController : public engine::Component {
    SHOAL_COMPONENT(SpeedUpController)
  public:
    static constexpr float Step = 0.5f;
    static constexpr float Slowest = 0.001f;

    engine::Text* _text = nullptr;

    void AddSpeed();
    void RemoveSpeed();
    void DisplayTimeScale();

  protected:
    void OnCreated() override { DisplayTimeScale(); }
};

}  // namespace shoal::game

#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/fishing/PoolComponent.h"

namespace shoal::engine {
class Camera;
}  // namespace shoal::engine

namespace shoal::game {

// Shows an earned amount as a text that rises and fades: over a world point on the screen
// overlay (the player's catches) or in the world, facing the camera (a boat's catches).
class MoneyDrawer : public engine::Component {
    SHOAL_COMPONENT(MoneyDrawer)
  public:
    engine::Text* _prefabMoney = nullptr;
    // Easing of the rise.
    engine::AnimationCurve _heightFly;
    // Total display time in seconds.
    float _time = 0.0f;
    float _height = 0.0f;
    // Fraction of _time the text stays opaque before it fades.
    float _percentHideTime = 0.0f;

    void DrawAnimateToScreenPoint(engine::Vector3 position, int price);
    void DrownAnimateOverlay(engine::Vector3 position, int price);

  protected:
    void OnStarted() override;

  private:
    engine::Text& Draw(engine::Vector3 point, int price);
    engine::Routine FaceCamera(engine::Text& text);

    engine::InstanceState<PoolComponent<engine::Text>> _poolComponent;
    engine::Camera* _main = nullptr;
};

}  // namespace shoal::game

#pragma once

#include <array>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace shoal::engine {
class RectTransform;
}  // namespace shoal::engine

namespace shoal::game {

enum class CurrentState { Enter = 0, Exit = 1 };
enum class AppearSide { Up = 0, Down = 1, Left = 2, Right = 3 };

// Slides a UI element in from beyond one screen edge to its laid-out place, or along the same
// path back out. The distance comes from the element's place, its size and the screen size, so
// the element starts fully off screen at any resolution.
class UIAppearance : public engine::Component {
    SHOAL_COMPONENT(UIAppearance)
  public:
    CurrentState _currentState = CurrentState::Enter;
    AppearSide _appearSide = AppearSide::Down;
    engine::RectTransform* _transform = nullptr;
    // Time fraction (0..1) to path fraction.
    engine::AnimationCurve _animationCurve;
    float _animationTime = 0.0f;
    bool _animateOnEnable = false;

    // Activates the element and slides it; the slide under way, if any, gives way.
    void Init(AppearSide side, CurrentState state);
    // With the element's own side and state, for binding to UI events in a scene.
    void Init();

    // Signed distance from the laid-out place to the start place along the moving axis.
    float StartOffset() const { return _startOffset; }
    engine::Vector3 InitialPosition() const { return _initialPos; }

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    void SetUp();
    float DistanceTo(AppearSide side) const;
    engine::Routine Animating(AppearSide side, CurrentState state);

    engine::Vector3 _initialPos{0.0f};
    engine::RectTransform* _canvasRect = nullptr;
    float _startOffset = 0.0f;
    engine::Vector2 _screenCenter{0.0f};
    engine::Vector2 _modifier{0.0f};
    // Offsets of every side, taken at set-up, so Init may pick another side than the scene's.
    std::array<float, 4> _offsetBySide{};
    bool _isSetUp = false;
    engine::RoutineHandle _slide;
};

}  // namespace shoal::game

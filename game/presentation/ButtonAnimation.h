#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/ui/PointerClickHandler.h"

namespace shoal::game {

// A short scale pulse of a button when it is tapped: its scale follows a curve for a set time.
// A tap during a pulse starts it over.
class ButtonAnimation : public engine::Component, public engine::IPointerClickHandler {
    SHOAL_COMPONENT(ButtonAnimation)
  public:
    float _duration = 0.0f;
    float _resizeMultiplier = 0.0f;
    engine::AnimationCurve _animationCurve;

    void OnPointerClick() override;
    // The pulse of `target` around the size this button had when it was created.
    engine::Routine PlayAnimation(engine::Transform& target, float duration,
                                  engine::AnimationCurve curve);

    engine::Vector3 InitialSize() const { return _initialSize; }

  protected:
    void OnCreated() override;

  private:
    engine::Vector3 _initialSize{1.0f};
    engine::RoutineHandle _animationCoroutine;
};

}  // namespace shoal::game

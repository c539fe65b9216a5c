#include "game/shop/SpeedUpController.h"

#include "engine/core/Time.h"
#include "game/session/InvariantText.h"

namespace shoal::game {

void SpeedUpController::AddSpeed() {
    engine::Time::SetTimeScale(engine::Time::TimeScale() + Step);
    DisplayTimeScale();
}

void SpeedUpController::RemoveSpeed() {
    const float lowered = engine::Time::TimeScale() - Step;
    engine::Time::SetTimeScale(lowered <= 0.0f ? Slowest : lowered);
    DisplayTimeScale();
}

void SpeedUpController::DisplayTimeScale() {
    if (_text != nullptr) {
        _text->text = InvariantText(engine::Time::TimeScale());
    }
}

}  // namespace shoal::game

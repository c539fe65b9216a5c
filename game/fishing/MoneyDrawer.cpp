#include "game/fishing/MoneyDrawer.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "game/session/MoneyDisplayHandler.h"

namespace shoal::game {

void MoneyDrawer::DrawAnimateToScreenPoint(engine::Vector3 position, int price) {
    // The text lives on the screen overlay, over the catch point.
    Draw(_main->WorldToScreenPoint(position), price);
}

void MoneyDrawer::DrownAnimateOverlay(engine::Vector3 position, int price) {
    // The text stands in the world and keeps turning toward the camera while it shows.
    engine::Text& text = Draw(position, price);
    if (_main != nullptr) {
        StartRoutine(FaceCamera(text));
    }
}

void MoneyDrawer::OnStarted() {
    _poolComponent.Emplace(*_prefabMoney, transform());
    _main = engine::Camera::Main();
}

engine::Text& MoneyDrawer::Draw(engine::Vector3 point, int price) {
    engine::Text& text = _poolComponent->Get(point, engine::math::Identity(), &transform());
    text.text = MoneyDisplayHandler::CastMoney(static_cast<float>(price)) + "$";
    const float opaqueTime = _percentHideTime * _time;
    engine::Tweens::Fade(text, 0.0f, _time * (1.0f - _percentHideTime))
        .SetDelay(opaqueTime)
        .SetLink(gameObject())
        .OnComplete([this, &text] {
            _poolComponent->Return(text);
            // Opaque again by the time the pool hands it out.
            engine::Tweens::Fade(text, 1.0f, 0.001f);
        });
    engine::Tweens::MoveY(text.transform(), text.transform().position().y + _height, _time)
        .SetEase(_heightFly);
    return text;
}

engine::Routine MoneyDrawer::FaceCamera(engine::Text& text) {
    float elapsed = 0.0f;
    while (elapsed < _time) {
        elapsed += engine::Time::DeltaTime();
        const engine::Vector3 away = text.transform().position() - _main->transform().position();
        engine::Quaternion facing = engine::math::LookRotation(away);
        facing.z = 0.0f;
        text.transform().SetRotation(facing);
        co_await engine::NextFrame{};
    }
}

}  // namespace shoal::game

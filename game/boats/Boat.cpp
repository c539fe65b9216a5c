#include "game/boats/Boat.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/fx/ParticleEffect.h"
#include "game/boats/BoatFisher.h"
#include "game/shop/FishSeller.h"

namespace shoal::game {
namespace {

engine::Routine DestroyAfter(engine::GameObject& object, float seconds) {
    co_await engine::WaitSeconds{seconds};
    engine::Runtime::Current().Destroy(object);
}

}  // namespace

void Boat::Init(FishSpawner* fishSpawner, IncomeBoost* incomeBoost, FishSeller* fishSeller) {
    if (_confetti != nullptr) {
        _confetti->gameObject().SetActive(true);
    }
    _fishSeller = fishSeller;
    _boatFisher->Init(fishSpawner, incomeBoost, fishSeller);
}

void Boat::Dispose() {
    engine::Runtime& runtime = engine::Runtime::Current();
    if (_smoke != nullptr) {
        engine::ParticleEffect& smoke =
            runtime.Instantiate(*_smoke, transform().position() + engine::Vector3(0.0f, 1.0f, 0.0f),
                                engine::math::Identity());
        smoke.transform().SetLocalScale(smoke.transform().localScale() * transform().localScale());
        // The boat is gone before the puff ends, so the seller, which outlives it, clears it away;
        // without a live host the puff goes with the boat rather than stay for good.
        const bool hosted =
            _fishSeller != nullptr &&
            _fishSeller->StartRoutine(DestroyAfter(smoke.gameObject(), smoke.duration)).IsValid();
        if (!hosted) {
            runtime.Destroy(smoke.gameObject());
        }
    }
    runtime.Destroy(gameObject());
}

void Boat::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_boatFisher);
    map.Remap(_confetti);
}

}  // namespace shoal::game

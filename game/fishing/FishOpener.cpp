/*
 * Shows a panel for each opened fish, one at a time. OpenFish starts a routine per fish and keeps
 * the newest handle in _lastOpen, so each request waits for the one before it. Open then shows the
 * panel, waits for _isClick and hides everything again.
 */
#include "game/fishing/FishOpener.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/fishing/FishModel.h"
#include "game/fishing/FishSwim.h"
#include "game/session/MoneyDisplayHandler.h"

namespace shoal::game {

void FishOpener::OpenFish(const FishSwim& fish) {
    // Type and price are read now and passed by value, so a queued panel does not need the fish
    // later.
    const FishType type = fish.CatchModel()->Type();
    const int price = fish.Price();
    // Panels queue: each waits until the one asked for before it has been tapped away.
    if (_lastOpen.IsValid()) {
        _lastOpen = StartRoutine(OpenAfter(_lastOpen, type, price));
    } else {
        _lastOpen = StartRoutine(Open(type, price));
    }
}

void FishOpener::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_fishModels);
    map.Remap(_root);
    map.Remap(_fishNameDisplay);
    map.Remap(_price);
}

engine::Routine FishOpener::OpenAfter(engine::RoutineHandle previous, FishType type, int price) {
    co_await previous;
    // Awaited, so this routine ends only when its own panel has closed; the next in the queue
    // relies on that.
    co_await Open(type, price);
}

engine::Routine FishOpener::Open(FishType type, int price) {
    _root->SetActive(true);
    FishModel* model = DisplayModelOf(type);
    if (model != nullptr) {
        model->gameObject().SetActive(true);
    }
    _fishNameDisplay->text = FishTypeName(type);
    _price->text = "+" + MoneyDisplayHandler::CastMoney(static_cast<float>(price)) + "$";
    co_await engine::WaitUntil{[this] { return _isClick; }};
    // Cleared so that the next queued panel waits for a tap of its own.
    _isClick = false;
    if (model != nullptr) {
        model->gameObject().SetActive(false);
    }
    _root->SetActive(false);
}

FishModel* FishOpener::DisplayModelOf(FishType type) const {
    FishModel* found = nullptr;
    int matches = 0;
    for (FishModel* model : _fishModels) {
        if (model != nullptr && model->Type() == type) {
            // The first match wins; with none the result is null and Open shows the panel without
            // a model.
            found = found != nullptr ? found : model;
            ++matches;
        }
    }
    // A scene error, but the panel still opens and closes so the purchase is not stuck.
    if (matches != 1) {
        engine::Log::Error("FishOpener: " + std::to_string(matches) + " display models of type " +
                           FishTypeName(type) + ", expected one");
    }
    return found;
}

}  // namespace shoal::game

/*
 * Plays the shop automatically. StartTest gathers the buttons and launches a routine that, once a
 * frame, tries the cheapest button and then a merge, until SaveDate clears the shared flag. Each
 * button purchase is recorded with its level, price, income and the time since the one before;
 * merges are not recorded.
 */
#include "game/session/GameTester.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/boats/BoatMerger.h"
#include "game/boats/BoatSeller.h"
#include "game/session/Level.h"
#include "game/shop/FishSeller.h"
#include "game/shop/IncomeBoost.h"

namespace shoal::game {

void GameTester::StartTest() {
    // This order settles price ties in Cheapest: boat, then boost, then fish.
    _priceChangers.push_back(_boatSeller);
    _priceChangers.push_back(_incomeBoost);
    _priceChangers.push_back(_fishSeller);
    // Set before the check below, so a restart that comes before the old routine has seen the
    // cleared flag keeps that routine going instead of adding a second.
    _isWook = true;
    // A test that was ended may be started again; only a running one is left alone.
    if (!_startRoutine.IsDone()) {
        engine::Log::Info("Boat is Started");
        return;
    }
    _startRoutine = StartRoutine(TestRoutine());
}

void GameTester::SaveDate() {
    _isWook = false;
}

void GameTester::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_boatSeller);
    map.Remap(_incomeBoost);
    map.Remap(_fishSeller);
    map.Remap(_boatMerger);
}

engine::Routine GameTester::TestRoutine() {
    // The first record's interval therefore counts from game time zero, not from the start of the
    // test.
    float lastPurchase = 0.0f;
    while (_isWook) {
        PriceChanger* cheapest = Cheapest();
        // Only the cheapest is tried: while it cannot be bought, no dearer button is considered.
        if (cheapest != nullptr && cheapest->TryBuy()) {
            const float now = engine::Time::GameTime();
            // Recorded before Buy, so level, price and income are those from before the purchase.
            _records.push_back(
                {std::string(cheapest->gameObject().name()), static_cast<float>(cheapest->Level()),
                 cheapest->CurrentPrice(),
                 static_cast<float>(Level::GetIncomeByName(Level::GetCurrentLevelName())),
                 now - lastPurchase});
            lastPurchase = now;
            cheapest->Buy();
        }
        if (_boatMerger->TryMergeBoats()) {
            _boatMerger->Buy();
        }
        co_await engine::NextFrame{};
    }
}

// The first of them on a tie.
PriceChanger* GameTester::Cheapest() const {
    // Stays null when no button is registered, which TestRoutine checks for.
    PriceChanger* cheapest = nullptr;
    for (PriceChanger* button : _priceChangers) {
        if (cheapest == nullptr || button->CurrentPrice() < cheapest->CurrentPrice()) {
            cheapest = button;
        }
    }
    return cheapest;
}

}  // namespace shoal::game

/*
 * Runs a boat's timed fishing loop. OnFrame adds up the time, ends the cycle once _speedTime is
 * reached and passes the progress on to the animators. _currentFish doubles as the running state:
 * while it is null, no time is counted and nothing is paid. Fish are drawn from _openFish, the
 * opened part of _fishAll, which is rebuilt at creation and when a fish is added. Init must come
 * before the first fishing frame, because _speedTime is zero until CountSpeedTime has run and
 * OnFrame divides by it.
 */
#include "game/boats/BoatFisher.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleEffect.h"
#include "game/boats/BoatFishingAnimator.h"
#include "game/fishing/FishSwim.h"
#include "game/fishing/FishTarget.h"
#include "game/fishing/MoneyDrawer.h"
#include "game/session/Money.h"
#include "game/shop/FishSeller.h"
#include "game/shop/IncomeBoost.h"
#include "platform/Platform.h"

namespace shoal::game {

void BoatFisher::Init(FishSpawner* fishSpawner, IncomeBoost* incomeBoost, FishSeller* fishSeller) {
    for (BoatFishingAnimator* animator : _boatFishingAnimator) {
        animator->Init(fishSpawner);
    }
    _fishSeller = fishSeller;
    _incomeBoost = incomeBoost;
    CountSpeedTime();
}

float BoatFisher::CountIncomeToSecond() {
    // Reads the boost afresh, which also sets the length of the cycle under way.
    CountSpeedTime();
    if (!IsFishing()) {
        return 0.0f;
    }
    const float fishBoost = _fishSeller != nullptr ? _fishSeller->Boost() : 1.0f;
    // Not rounded up, unlike PayPerCycle: the default 5 s at 6.6 per second, with a fish boost of
    // 1 and a speed boost of 2, give 33 / 2.5 = 13.2.
    return _time * _moneyPerSecond * fishBoost / _speedTime;
}

bool BoatFisher::CanFishOpen(const FishSwim& fish) const {
    for (const FishIngChance& entry : _openFish) {
        if (entry.Fish() != nullptr && entry.Fish()->CatchModel() == fish.CatchModel()) {
            return true;
        }
    }
    return false;
}

float BoatFisher::PayPerCycle() const {
    const float fishBoost = _fishSeller != nullptr ? _fishSeller->Boost() : 1.0f;
    // The defaults with a fish boost of 1.1 give 5 * 6.6 * 1.1 = 36.3, paid as 37.
    return std::ceil(_time * _moneyPerSecond * fishBoost);
}

const FishIngChance* BoatFisher::ClosestWeight(const std::vector<FishIngChance>& entries,
                                               float draw) {
    // Not a cumulative draw: each weight wins the draws that lie nearer to it than to any other.
    const FishIngChance* closest = nullptr;
    float closestDistance = 0.0f;
    for (const FishIngChance& entry : entries) {
        // Weights 1, 3 and 6 with draws from 0 to 10: up to 2 the first wins, up to 4.5 the
        // second, above that the third. Their chances are thus 20, 25 and 55 percent, not 10, 30
        // and 60.
        const float distance = std::abs(entry.WeightCatchFish() - draw);
        if (closest == nullptr || distance < closestDistance) {
            closest = &entry;
            closestDistance = distance;
        }
    }
    return closest;
}

void BoatFisher::OnCreated() {
    RecountOpenFish();
    StartFishing();
}

void BoatFisher::OnEnabled() {
    FishSeller::OnFishAdded.Subscribe(this, &BoatFisher::OnFishAdded);
    IncomeBoost::OnSpeedBoost.Subscribe(this, &BoatFisher::OnSpeedBoost);
}

void BoatFisher::OnFrame() {
    if (!IsFishing()) {
        if (!_lookedAtFirstFrame) {
            _lookedAtFirstFrame = true;
            OnFishAdded();
        }
        return;
    }
    _lookedAtFirstFrame = true;
    _currentTime += engine::Time::DeltaTime();
    if (_speedTime <= _currentTime) {
        EndCycle();
    }
    const float progress = _currentTime / _speedTime;
    for (BoatFishingAnimator* animator : _boatFishingAnimator) {
        animator->Animation(progress);
    }
}

void BoatFisher::OnDisabled() {
    FishSeller::OnFishAdded.Unsubscribe(this, &BoatFisher::OnFishAdded);
    IncomeBoost::OnSpeedBoost.Unsubscribe(this, &BoatFisher::OnSpeedBoost);
}

void BoatFisher::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_boatFishingAnimator);
    map.Remap(_moneyDrawer);
    map.Remap(_fishTarget);
    map.Remap(_upgradeParticle);
}

void BoatFisher::CountSpeedTime() {
    const float speedBoost = _incomeBoost != nullptr ? _incomeBoost->Boost() : 1.0f;
    _speedTime = _time / speedBoost;
}

void BoatFisher::RecountOpenFish() {
    _openFish.clear();
    for (const FishIngChance& entry : _fishAll) {
        if (entry.Fish() != nullptr && entry.Fish()->CanFishOpen()) {
            _openFish.push_back(entry);
        }
    }
}

FishSwim* BoatFisher::RandomFish() const {
    float sum = 0.0f;
    for (const FishIngChance& entry : _openFish) {
        sum += entry.WeightCatchFish();
    }
    // With no open fish the list is empty, the result is null and the boat stays idle.
    const FishIngChance* chosen = ClosestWeight(_openFish, engine::Random::Range(0.0f, sum));
    return chosen != nullptr ? chosen->Fish() : nullptr;
}

void BoatFisher::StartFishing() {
    _currentFish = RandomFish();
    if (_currentFish == nullptr) {
        return;
    }
    _currentTime = 0.0f;
    for (BoatFishingAnimator* animator : _boatFishingAnimator) {
        animator->StartNewAnimation(_currentFish);
    }
}

void BoatFisher::EndCycle() {
    // Set to zero instead of reduced by _speedTime, so a long frame ends one cycle at most and the
    // new one starts at progress 0.
    _currentTime = 0.0f;
    // Each animator lands its own fish and starts with a new one.
    for (BoatFishingAnimator* animator : _boatFishingAnimator) {
        // Has to run before StartNewAnimation, which replaces the fish the animator is about to
        // land.
        animator->EndAnimation();
        _currentFish->Dispose();
        _currentFish = RandomFish();
        animator->StartNewAnimation(_currentFish);
    }
    const float pay = PayPerCycle();
    Money::AddMoney(pay);
    platform::Platform::Sound().Play(platform::SoundEffect::Coin);
    if (_moneyDrawer != nullptr) {
        // The pay is already a whole number, so the cast cuts off no fraction.
        _moneyDrawer->DrownAnimateOverlay(_moneyDrawer->transform().position(),
                                          static_cast<int>(pay));
    }
}

void BoatFisher::OnFishAdded() {
    RecountOpenFish();
    // A boat in mid-cycle keeps its fish; the new list counts from its next draw.
    if (!IsFishing()) {
        StartFishing();
    }
}

void BoatFisher::OnSpeedBoost() {
    if (_upgradeParticle != nullptr) {
        _upgradeParticle->Play();
    }
    // The time spent in the cycle stays: a cycle the boost made overdue ends at the next frame.
    CountSpeedTime();
}

}  // namespace shoal::game

#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/fishing/FishIngChance.h"

namespace shoal::engine {
class ParticleEffect;
}  // namespace shoal::engine

namespace shoal::game {

class BoatFishingAnimator;
class FishSeller;
class FishSpawner;
class FishSwim;
class FishTarget;
class IncomeBoost;
class MoneyDrawer;

// A boat's own fishing: a fixed cycle at whose end the boat is paid, shows the amount and lands
// a catch, then starts again with a newly chosen fish. Fish levels raise the pay per cycle,
// income boosts shorten the cycle.
class BoatFisher : public engine::Component {
    SHOAL_COMPONENT(BoatFisher)
  public:
    // Base pay rate per second.
    float _moneyPerSecond = 6.6f;
    // Base cycle length in seconds.
    float _time = 5.0f;
    std::vector<BoatFishingAnimator*> _boatFishingAnimator;
    // The fish this boat can land, with their weights.
    std::vector<FishIngChance> _fishAll;
    MoneyDrawer* _moneyDrawer = nullptr;
    game::FishTarget* _fishTarget = nullptr;
    engine::ParticleEffect* _upgradeParticle = nullptr;

    void Init(FishSpawner* fishSpawner, IncomeBoost* incomeBoost, FishSeller* fishSeller);
    // Income per second; 0 while the boat has no open fish to catch.
    float CountIncomeToSecond();
    // Whether the boat's open catch list holds a fish of the same kind (same catch model).
    bool CanFishOpen(const FishSwim& fish) const;
    game::FishTarget* FishTarget() const { return _fishTarget; }

    // Whole money paid at the end of each cycle.
    float PayPerCycle() const;
    // Current cycle length in seconds.
    float CycleTime() const { return _speedTime; }
    bool IsFishing() const { return _currentFish != nullptr; }

    // The entry whose weight lies closest to the draw; the earlier one on a tie.
    static const FishIngChance* ClosestWeight(const std::vector<FishIngChance>& entries,
                                              float draw);

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnFrame() override;
    void OnDisabled() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    void CountSpeedTime();
    void RecountOpenFish();
    FishSwim* RandomFish() const;
    void StartFishing();
    void EndCycle();
    void OnFishAdded();
    void OnSpeedBoost();

    std::vector<FishIngChance> _openFish;
    float _speedTime = 0.0f;
    float _currentTime = 0.0f;
    FishSwim* _currentFish = nullptr;
    IncomeBoost* _incomeBoost = nullptr;
    FishSeller* _fishSeller = nullptr;
    // An idle boat looks again once at its first frame: on a region's very first start the
    // boats are made before the lake opens its default fish types.
    bool _lookedAtFirstFrame = false;
};

}  // namespace shoal::game

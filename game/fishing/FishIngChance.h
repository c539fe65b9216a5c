#pragma once

namespace shoal::game {

class FishSwim;

// One fish a boat can land and its weight in the boat's choice of fish.
struct FishIngChance {
    FishSwim* _fish = nullptr;  // a fish template
    float _weightCatchFish = 0.0f;

    FishSwim* Fish() const { return _fish; }
    float WeightCatchFish() const { return _weightCatchFish; }
};

}  // namespace shoal::game

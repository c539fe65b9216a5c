#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace shoal::game {
class GameTester;
class PriceChanger;
}  // namespace shoal::game

namespace shoal::apps {

// Shops as a sensible player does, one step a frame: merges whenever boats can merge, and
// otherwise saves up for the cheapest shop button that still sells something and buys on it once
// the wallet covers it. A button at MAX (its lane full) sells nothing, however low its price.
class SensibleShopper {
  public:
    struct Offer {
        float price = 0.0f;
        bool atMax = false;
    };

    // The offer to save up for: the cheapest not at MAX (the first on a tie); none when all are.
    static std::optional<std::size_t> Cheapest(const std::vector<Offer>& offers);

    // Shops on the region's buttons, which its balance tester holds.
    explicit SensibleShopper(const game::GameTester& shop);

    // One frame's step; whether it bought or merged.
    bool Shop();

  private:
    static bool AtMax(game::PriceChanger& button);

    const game::GameTester& shop_;
    std::vector<game::PriceChanger*> buttons_;
    std::vector<Offer> offers_;
};

}  // namespace shoal::apps

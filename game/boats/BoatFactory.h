#pragma once

#include <unordered_map>
#include <vector>

namespace shoal::engine {
class GameObject;
}  // namespace shoal::engine

namespace shoal::game {

class Boat;
class FishSeller;
class FishSpawner;
class IncomeBoost;

// Makes boats by level from the region's boat templates.
class BoatFactory {
  public:
    // Boat templates; the index is the boat level.
    std::vector<Boat*> _boats;
    // Level -> template, filled by Init; tells whether a boat of a level exists and what it needs.
    std::unordered_map<int, Boat*> dictionaryBoat;

    void Init(FishSpawner* fishSpawner, IncomeBoost* incomeBoost, FishSeller* fishSeller);
    // Throws std::out_of_range when the region has no template for the level.
    Boat* CreateBoat(int level);

  private:
    engine::GameObject* _case = nullptr;
    FishSpawner* _fishSpawner = nullptr;
    FishSeller* _fishSeller = nullptr;
    IncomeBoost* _incomeBoost = nullptr;
};

}  // namespace shoal::game

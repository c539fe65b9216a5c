#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace shoal::game {

class Boat;
class BoatFactory;

// The boats of one lane. Lane n holds boats of level n; only their number is saved, per region,
// and the lane recreates them from it.
class BoatEllipseCase {
  public:
    static constexpr const char* BoatCountSaveKey = "fksjfkhsasd3141k";

    // Loads the lane: the saved count of boats, or defaultValue when none is saved.
    BoatEllipseCase(BoatFactory* boatFactory, int number, int defaultValue);

    // In the order they were added.
    std::vector<Boat*> boats;
    // Lane index from 0, also the level of its boats.
    int number;
    // Raised with the lane number after each added boat.
    engine::Event<int> OnAddBoat;

    // Whether the candidate's arc still fits on the lane beside the boats there.
    bool TryAdd(const Boat* boat) const;
    void AddBoat(Boat* boat);
    // Removes the first `count` boats (the oldest), each with its smoke puff.
    void Remove(int count);

    static std::string PathSaveCode();

  private:
    std::string SaveKey() const;
    void SaveCount() const;

    BoatFactory* _boatFactory;
    int _defaultValue;
};

}  // namespace shoal::game

/*
 * Keeps one lane's boats in step with their saved count. Loading and later additions share
 * AddBoat, which stores the new count before raising the event, while removal disposes of boats
 * from the front of the list.
 */
#include "game/boats/BoatEllipseCase.h"

#include <algorithm>

#include "game/boats/Boat.h"
#include "game/boats/BoatFactory.h"
#include "game/session/Level.h"
#include "platform/Platform.h"

namespace shoal::game {

BoatEllipseCase::BoatEllipseCase(BoatFactory* boatFactory, int number, int defaultValue)
    : number(number), _boatFactory(boatFactory), _defaultValue(defaultValue) {
    // A saved count that no longer fits by arc is loaded as it is: only purchases and merges
    // ask whether a boat fits.
    const int count = platform::Platform::Prefs().GetInt(SaveKey(), _defaultValue);
    // The count is read once beforehand because AddBoat rewrites the same key: loading 3 boats
    // stores 1, 2, then 3.
    for (int i = 0; i < count; ++i) {
        AddBoat(_boatFactory->CreateBoat(number));
    }
}

// A full circle still fits: with 60-degree arcs a sixth boat gives 360 and is accepted, a seventh
// gives 420 and is not.
bool BoatEllipseCase::TryAdd(const Boat* boat) const {
    float occupied = boat->DistanceAngle();
    for (const Boat* onLane : boats) {
        occupied += onLane->DistanceAngle();
    }
    return occupied <= 360.0f;
}

void BoatEllipseCase::AddBoat(Boat* boat) {
    boats.push_back(boat);
    SaveCount();
    OnAddBoat.Raise(number);
}

void BoatEllipseCase::Remove(int count) {
    count = std::min(count, static_cast<int>(boats.size()));
    // Going backwards keeps the lower indices valid after each erase; a count of zero or less
    // removes nothing.
    for (int i = count - 1; i >= 0; --i) {
        Boat* boat = boats[static_cast<std::size_t>(i)];
        boats.erase(boats.begin() + i);
        boat->Dispose();
        SaveCount();
    }
}

std::string BoatEllipseCase::PathSaveCode() {
    return Level::GetCurrentLevelName() + BoatCountSaveKey;
}

std::string BoatEllipseCase::SaveKey() const {
    return PathSaveCode() + std::to_string(number);
}

void BoatEllipseCase::SaveCount() const {
    platform::Platform::Prefs().SetInt(SaveKey(), static_cast<int>(boats.size()));
}

}  // namespace shoal::game

/*
 * Sets up a region and keeps its income in the preferences. Creation marks the region as opened
 * and last played, then hands the factory and lanes to the parts that need them. While the
 * component is enabled, each purchase or merge event sums the boats' income again, stores it under
 * the region's name and raises an event. The static methods read the stored names and incomes,
 * also for regions that are not loaded.
 */
#include "game/session/Level.h"

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "game/boats/Boat.h"
#include "game/boats/BoatEllipseMoverCreator.h"
#include "game/boats/BoatFisher.h"
#include "game/boats/BoatMerger.h"
#include "game/boats/BoatSeller.h"
#include "game/fishing/PlayerFishingRod.h"
#include "game/session/CustomPrefs.h"
#include "game/shop/FishSeller.h"
#include "platform/Platform.h"

namespace shoal::game {
namespace {

engine::SceneManager& Scenes() {
    return engine::Runtime::Current().scenes();
}

}  // namespace

std::string Level::GetCurrentLevelName() {
    return Scenes().activeScene().name;
}

std::string Level::GetLastLevelName() {
    // Without a stored name this yields the first region's scene path, whereas SaveIsOpen stores a
    // bare name; InitScene passes either to BuildIndexOf.
    return platform::Platform::Prefs().GetString(
        LastLevelKey, Scenes().GetScenePathByBuildIndex(FirstLevelBuildIndex));
}

int Level::GetIncomeByName(const std::string& name) {
    return GetIncomeByKey(IncomeKeyOf(name));
}

std::string Level::IncomeKeyOf(const std::string& name) {
    return IncomeKey + name;
}

int Level::GetIncomeByKey(const std::string& key) {
    return platform::Platform::Prefs().GetInt(key, 0);
}

std::vector<std::string> Level::GetNameOpenLevel() {
    std::vector<std::string> opened;
    for (int index = 0; index < Scenes().sceneCountInBuildSettings(); ++index) {
        // SaveIsOpen sets the flag under the bare scene name, so the path has to be reduced to it
        // before the lookup.
        std::string name =
            engine::SceneManager::NameFromPath(Scenes().GetScenePathByBuildIndex(index));
        if (CustomPrefs::GetBool(name, false)) {
            opened.push_back(std::move(name));
        }
    }
    return opened;
}

void Level::SaveIsOpen() {
    const std::string name = GetCurrentLevelName();
    CustomPrefs::SetBool(name, true);
    platform::Platform::Prefs().SetString(LastLevelKey, name);
}

void Level::SaveCurrentIncome() {
    // Summed as a float and truncated once: two boats at 1.6 store 3, where truncating each would
    // give 2.
    float income = 0.0f;
    for (BoatEllipseCase* lane : Lanes()) {
        for (Boat* boat : lane->boats) {
            income += boat->Fisher()->CountIncomeToSecond();
        }
    }
    platform::Platform::Prefs().SetInt(IncomeKeyOf(GetCurrentLevelName()),
                                       engine::math::TruncToInt32(income));
    // Raised after the store is written, so a listener that reads the income back gets the new
    // value.
    OnCurrentIncomeChanged.Raise();
}

// The order matters: the lanes load their saved boats through the factory, so the factory is
// ready first, and every button gets the lanes only once they exist.
void Level::OnCreated() {
    SaveIsOpen();
    _boatFactory.Init(_fishSpawner, _incomeBoost, _fishSeller);
    _ellipseMoverCreator->Init(&_boatFactory);
    std::vector<BoatEllipseCase*> lanes = Lanes();
    // The seller gets the first lane alone; at() throws if there is none, so a region needs at
    // least one lane.
    _boatSeller->Init(&_boatFactory, lanes.at(0));
    _boatMerger->Init(&_boatFactory, _cameraSwitcher, lanes);
    _playerFishingRod->Init(lanes, _fishSpawner);
    _fishSeller->Init(_fishOpener, _agentAdder);
}

void Level::OnEnabled() {
    PriceChanger::OnBuy.Subscribe(this, &Level::SaveCurrentIncome);
    BoatMerger::OnBoatMerge.Subscribe(this, &Level::SaveCurrentIncome);
}

void Level::OnStarted() {
    StartRoutine(SaveIncomeNextFrame());
}

void Level::OnDisabled() {
    // The events are static and outlive this component, so each subscription made on enabling must
    // be taken back here.
    PriceChanger::OnBuy.Unsubscribe(this, &Level::SaveCurrentIncome);
    BoatMerger::OnBoatMerge.Unsubscribe(this, &Level::SaveCurrentIncome);
}

std::vector<BoatEllipseCase*> Level::Lanes() const {
    return _ellipseMoverCreator->Lanes();
}

engine::Routine Level::SaveIncomeNextFrame() {
    // The first save comes a frame after the start step; later ones follow the purchase and merge
    // events.
    co_await engine::NextFrame{};
    SaveCurrentIncome();
}

}  // namespace shoal::game

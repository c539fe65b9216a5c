#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/boats/BoatFactory.h"

namespace shoal::game {

class AgentAdder;
class BoatEllipseCase;
class BoatEllipseMoverCreator;
class BoatMerger;
class BoatSeller;
class CameraSwitcher;
class FishOpener;
class FishSeller;
class FishSpawner;
class IncomeBoost;
class PlayerFishingRod;

// Root of a region scene: wires the region's parts together when the region is created and keeps
// the region's income per second in the store. Its static side names regions and their incomes.
class Level : public engine::Component {
    SHOAL_COMPONENT(Level)
  public:
    static constexpr int FirstLevelBuildIndex = 1;
    static constexpr const char* LastLevelKey = "msdkfjnskjvnbsdjfasf";
    static constexpr const char* IncomeKey = "akfmlkdsfghjfjt6.,tf6tn";

    static inline engine::Event<> OnCurrentIncomeChanged;

    BoatFactory _boatFactory;
    BoatEllipseMoverCreator* _ellipseMoverCreator = nullptr;
    BoatSeller* _boatSeller = nullptr;
    BoatMerger* _boatMerger = nullptr;
    FishSeller* _fishSeller = nullptr;
    IncomeBoost* _incomeBoost = nullptr;
    CameraSwitcher* _cameraSwitcher = nullptr;
    PlayerFishingRod* _playerFishingRod = nullptr;
    FishSpawner* _fishSpawner = nullptr;
    AgentAdder* _agentAdder = nullptr;
    FishOpener* _fishOpener = nullptr;

    static std::string GetCurrentLevelName();
    static std::string GetLastLevelName();
    static int GetIncomeByName(const std::string& name);
    // The store key of a region's income; a caller that reads it every step keeps it.
    static std::string IncomeKeyOf(const std::string& name);
    static int GetIncomeByKey(const std::string& key);
    // Opened regions in build order, whatever the order in which they were opened.
    static std::vector<std::string> GetNameOpenLevel();
    static void SaveIsOpen();

    // Stores the boats' summed income per second, truncated to whole units.
    void SaveCurrentIncome();

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnStarted() override;
    void OnDisabled() override;

  private:
    std::vector<BoatEllipseCase*> Lanes() const;
    engine::Routine SaveIncomeNextFrame();
};

}  // namespace shoal::game

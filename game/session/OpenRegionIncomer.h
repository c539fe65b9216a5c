#pragma once

#include <chrono>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace shoal::game {

class IncomeDisplay;

// Pays, every second of game time, the saved incomes of all other opened regions, and shows one
// income label per region. Writes a time stamp whenever the application pauses, resumes or quits.
class OpenRegionIncomer : public engine::Component {
    SHOAL_COMPONENT(OpenRegionIncomer)
  public:
    static constexpr const char* LastTimeInGame = "LastTimeInGame";

    IncomeDisplay* _currentRegion = nullptr;
    IncomeDisplay* _otherRegion = nullptr;

    void ChangeIncome();
    // Stamps the device clock's time now.
    void SaveLastTimeInGame();
    static void SaveLastTimeInGame(std::chrono::system_clock::time_point at);

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  protected:
    void OnEnabled() override;
    void OnStarted() override;
    void OnDisabled() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    engine::Routine PayOtherRegions();
    IncomeDisplay& CreateLabel(const IncomeDisplay& label);

    IncomeDisplay* _currentDisplay = nullptr;
    std::string _currentSceneName;
    int _otherRegionIncome = 0;
};

}  // namespace shoal::game

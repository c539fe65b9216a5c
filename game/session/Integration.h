#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace shoal::game {

// Counts play time across launches and writes play-time and region-purchase reports to the
// debug log. Survives scene changes.
class Integration : public engine::Component {
    SHOAL_COMPONENT(Integration)
  public:
    static constexpr const char* Currentleveltimeplay = "CurrentLevelTimePlay";

    using Report = std::vector<std::pair<std::string, std::string>>;

    static void OrNextMap(int levelNumber);
    static void OnLevelTime(int time);
    static void DebugDictionary(const Report& dictionary);

  protected:
    void OnCreated() override;
    void OnStarted() override;

  private:
    // Report period in minutes for the seconds counted so far.
    static int PeriodMinutes(int seconds);
    engine::Routine PlayTime();
    engine::Routine PeriodStep(int period);

    int _currentTimeSecond = 0;
};

}  // namespace shoal::game

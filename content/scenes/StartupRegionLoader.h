#pragma once

#include <functional>
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace shoal::content {

// Opens the region played last, once, when the start-up scene's own work is done. That work is
// listed as checks that say whether it has finished: the SDK's start-up, when the scene carries
// it, adds one (for instance that the SDK reports itself initialised). With no checks the region
// opens in the first frame. The player never waits longer than `_longestWaitSeconds` of real
// time: past it the region opens anyway and the work goes on in the background (an outside SDK
// that never answers must not keep the game shut).
class StartupRegionLoader : public engine::Component {
    SHOAL_COMPONENT(StartupRegionLoader)
  public:
    std::vector<std::function<bool()>> _startupWork;
    double _longestWaitSeconds = std::numeric_limits<double>::infinity();

  protected:
    void OnStarted() override;

  private:
    bool StartupWorkDone() const;
    engine::Routine LoadWhenReady();
};

}  // namespace shoal::content

#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace shoal::content {

// Opens the region played last, once, when the start-up scene's own work is done. That work is
// listed as checks that say whether it has finished: the SDK's start-up, when the scene carries
// it, adds one (for instance that the SDK reports itself initialised). With no checks the region
// opens in the first frame.
class StartupRegionLoader : public engine::Component {
    SHOAL_COMPONENT(StartupRegionLoader)
  public:
    std::vector<std::function<bool()>> _startupWork;

  protected:
    void OnStarted() override;

  private:
    bool StartupWorkDone() const;
    engine::Routine LoadWhenReady();
};

}  // namespace shoal::content

#pragma once

#include <functional>

#include "engine/core/Routine.h"

namespace shoal::sdk {

class IThreadingService {
  public:
    virtual ~IThreadingService() = default;
    // Safe from any thread: `action` runs on the main thread, after `delay` seconds of real time.
    virtual void ExecuteOnMainThread(std::function<void()> action, float delay = 0.0f) = 0;
    // Safe from any thread: `routine` is started on the main thread.
    virtual void ExecuteOnMainThread(engine::Routine routine) = 0;
};

}  // namespace shoal::sdk

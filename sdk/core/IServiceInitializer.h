#pragma once

#include <memory>

#include "engine/core/Routine.h"

namespace shoal::sdk {

// An initializer whose work is a timed routine; the service appears in `service` by the time the
// routine ends (it stays empty when the start failed). `service` must outlive the routine.
template <class T>
class IServiceInitializer {
  public:
    virtual ~IServiceInitializer() = default;
    virtual engine::Routine Initialize(std::shared_ptr<T>& service) = 0;
};

}  // namespace shoal::sdk

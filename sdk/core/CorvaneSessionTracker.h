#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"

namespace shoal::sdk {

class IDataService;

// Notes when the app went to the background. Whole Unix seconds, kept as an integer: a float would
// round today's clock to minutes.
class CorvaneSessionTracker final : public engine::Component {
    SHOAL_COMPONENT(CorvaneSessionTracker)

  public:
    void Init(std::shared_ptr<IDataService> data) { dataService = std::move(data); }

    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    std::int64_t pausedOnTime = 0;
    std::shared_ptr<IDataService> dataService;
};

}  // namespace shoal::sdk

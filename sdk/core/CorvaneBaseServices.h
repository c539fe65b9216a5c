#pragma once

#include <memory>

namespace shoal::sdk {

class ILoggerService;
class IBuildInfoService;
class IDataService;
class IAnalyticsService;
class IAdsService;
class IThreadingService;
class IUAService;
class ICorvaneExtension;

// The shared services handed to the analytics and ads initializers, so that they do not reach
// for the SDK's statics themselves. Built once per start-up and not changed afterwards.
struct CorvaneBaseServices {
    ILoggerService* Logger = nullptr;
    std::shared_ptr<IBuildInfoService> BuildInfo;
    std::shared_ptr<IDataService> Data;
    IAnalyticsService* Analytics = nullptr;
    IAdsService* Ads = nullptr;
    IThreadingService* Threading = nullptr;
    std::shared_ptr<IUAService> UaService;
    ICorvaneExtension* Extension = nullptr;
};

}  // namespace shoal::sdk

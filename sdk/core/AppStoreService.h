#pragma once

#include <string>

#include "engine/core/Routine.h"

namespace shoal::engine {
class Component;
}

namespace shoal::platform {
class IApplication;
}

namespace shoal::sdk {

class ILoggerService;

struct AppStoreServiceConfig {
    static constexpr const char* LoggerOrigin = "AppStoreService";
};

class IAppStoreService {
  public:
    virtual ~IAppStoreService() = default;
    // Runs the review prompt as a timed routine on `x`.
    virtual void ShowRateUsDialog(engine::Component& x) = 0;
};

// The in-app review prompt. Desktop builds have no review dialog, so the review flow here is the
// store page: the request succeeds when the app has a store page, and launching opens it.
class AppStoreService final : public IAppStoreService {
  public:
    AppStoreService(platform::IApplication& application, ILoggerService& logger,
                    std::string storePageUrl);

    static std::string StorePageUrl(const std::string& applicationId);

    void ShowRateUsDialog(engine::Component& x) override;

    int LaunchCount() const { return _launchCount; }

  private:
    // One review manager per call, alive only while its routine runs.
    class ReviewManager;
    engine::Routine ReviewRoutine();

    platform::IApplication& _application;
    ILoggerService& _logger;
    std::string _storePageUrl;
    int _launchCount = 0;
};

}  // namespace shoal::sdk

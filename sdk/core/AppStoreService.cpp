/*
 * Runs the rate-us prompt as a coroutine on a component the caller supplies. ShowRateUsDialog only
 * logs and starts the routine; the store page opens after the routine has waited for the next
 * frame. An empty store page URL ends the flow quietly, with nothing opened or counted.
 */
#include "sdk/core/AppStoreService.h"

#include <optional>
#include <utility>

#include "engine/core/Component.h"
#include "platform/IApplication.h"
#include "sdk/logging/ILoggerService.h"

namespace shoal::sdk {

// Defined here because the header only declares it, so its shape can change without touching users
// of the service.
class AppStoreService::ReviewManager {
  public:
    struct ReviewInfo {
        std::string url;
    };

    explicit ReviewManager(std::string storePageUrl) : _storePageUrl(std::move(storePageUrl)) {}

    // Nothing to ask a store for without a page to show.
    std::optional<ReviewInfo> RequestReviewFlow() const {
        if (_storePageUrl.empty()) {
            return std::nullopt;
        }
        return ReviewInfo{_storePageUrl};
    }

    bool LaunchReviewFlow(platform::IApplication& application, const ReviewInfo& info) const {
        return application.OpenUrl(info.url);
    }

  private:
    std::string _storePageUrl;
};

AppStoreService::AppStoreService(platform::IApplication& application, ILoggerService& logger,
                                 std::string storePageUrl)
    : _application(application), _logger(logger), _storePageUrl(std::move(storePageUrl)) {}

// An empty id gives an empty URL, which RequestReviewFlow later takes as having no store page.
std::string AppStoreService::StorePageUrl(const std::string& applicationId) {
    if (applicationId.empty()) {
        return {};
    }
    return "https://play.google.com/store/apps/details?id=" + applicationId;
}

void AppStoreService::ShowRateUsDialog(engine::Component& x) {
    _logger.Log(AppStoreServiceConfig::LoggerOrigin, "Corvane ShowRateUsDialog");
    x.StartRoutine(ReviewRoutine());
}

// The manager keeps its own copy of the URL in the coroutine frame, but the routine still uses
// _application and _launchCount through this, so the service has to outlive it.
engine::Routine AppStoreService::ReviewRoutine() {
    const ReviewManager manager(_storePageUrl);
    // The request finishes in a later frame, as the store's own does.
    co_await engine::NextFrame{};
    const auto info = manager.RequestReviewFlow();
    if (!info) {
        co_return;
    }
    manager.LaunchReviewFlow(_application, *info);
    // Counts launches that were tried; the result of OpenUrl plays no part.
    ++_launchCount;
    co_await engine::NextFrame{};
}

}  // namespace shoal::sdk

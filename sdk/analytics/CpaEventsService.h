#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/analytics/AnalyticsEventHandler.h"
#include "sdk/analytics/AnalyticsTypes.h"
#include "sdk/core/RemoteGameConfig.h"

namespace shoal::sdk {

// A milestone reached: its Adjust event token goes to Adjust.
class CpaAnalyticsEvent final : public IAnalyticsEvent {
  public:
    class EventHandler final : public AnalyticsEventHandler<CpaAnalyticsEvent>,
                               public IAdjustEventHandler<CpaAnalyticsEvent> {
      public:
        void TrackAdjustEvent(const CpaAnalyticsEvent& event, const AnalyticsContext&) override;
    };

    explicit CpaAnalyticsEvent(std::string eventKey) : EventKey(std::move(eventKey)) {}
    static std::shared_ptr<EventHandler> Handler();

    const std::string EventKey;
};

// One milestone definition at work. Trackers with a limit fire once per installation; those
// without fire on every call.
class CpaEventTracker {
  public:
    static constexpr const char* SentFlagPrefix = "AdjustCpaTracker.Events.";

    // Throws std::invalid_argument for a blank key or a limit that is not positive.
    CpaEventTracker(IAnalyticsService& analyticsService, std::string eventKey,
                    std::optional<std::int32_t> targetLimit);
    virtual ~CpaEventTracker() = default;

    virtual void OnLevelCompleted(std::int32_t) {}
    virtual void OnAdIntImpression(std::int32_t) {}
    virtual void OnAdRwdImpression(std::int32_t) {}

    const std::string& EventKey() const { return _eventKey; }

  protected:
    void TrackWithLimit(std::int32_t currentValue, const char* description);
    void TrackWithoutLimit(const char* description);

  private:
    bool EventTracked() const;
    void SetEventTracked();
    void Send();

    IAnalyticsService& _analyticsService;
    std::string _eventKey;
    std::optional<std::int32_t> _targetLimit;
};

// Keeps the totals the milestones are measured on across launches and fires the trackers.
class CpaEventsService {
  public:
    static constexpr const char* MaxCompletedLevelKey = "CpaEventsService.MaxCompletedLevel";
    static constexpr const char* AdImpressionsIntKey = "CpaEventsService.AdImpressionsInt";
    static constexpr const char* AdImpressionsRwdKey = "CpaEventsService.AdImpressionsRwd";

    CpaEventsService(IAnalyticsService& analyticsService, const std::vector<CpaEvent>& cpaEvents);
    ~CpaEventsService();

    void TrackLevelComplete(std::int32_t level);
    void TrackAdImpression(AdType adType);

    static std::int32_t MaxCompletedLevel();
    static std::int32_t AdImpressionsInt();
    static std::int32_t AdImpressionsRwd();

    const std::vector<std::unique_ptr<CpaEventTracker>>& Trackers() const { return _eventTrackers; }

  private:
    std::vector<std::unique_ptr<CpaEventTracker>> _eventTrackers;
};

}  // namespace shoal::sdk

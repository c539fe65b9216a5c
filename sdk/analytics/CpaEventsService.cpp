/*
 * Turns milestone definitions into trackers and feeds them the player's running totals. Each
 * definition becomes one tracker, in the same order, and the constructor then passes the stored
 * totals through them. Later level completions and ad impressions update the preference store
 * first and reach the trackers second. A tracker that fires sends a CpaAnalyticsEvent through the
 * analytics service, and that event's handler gives its key to Adjust. Totals and sent flags live
 * in preferences, not in these objects, so a new instance picks up where the last one stopped.
 */
#include "sdk/analytics/CpaEventsService.h"

#include <climits>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/Platform.h"
#include "platform/Vendors.h"
#include "sdk/analytics/AnalyticsDebugLog.h"
#include "sdk/analytics/AnalyticsEvents.h"

namespace shoal::sdk {
namespace {

// An empty string counts as blank too, since the search finds nothing in it and returns npos.
bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// Counts one more, never wrapping past the largest total a 32-bit store holds.
std::int32_t Increment(const char* key) {
    platform::IPreferenceStore& prefs = platform::Platform::Prefs();
    const std::int32_t total = prefs.GetInt(key, 0);
    // The test comes before the addition because signed overflow is undefined: 41 becomes 42,
    // while 2147483647 is stored again unchanged.
    const std::int32_t next = total == INT_MAX ? INT_MAX : total + 1;
    prefs.SetInt(key, next);
    return next;
}

class LevelCountCpaEventTracker final : public CpaEventTracker {
  public:
    using CpaEventTracker::CpaEventTracker;
    void OnLevelCompleted(std::int32_t maxLevel) override {
        TrackWithLimit(maxLevel, "Level count");
    }
};

class AdIntCountCpaEventTracker final : public CpaEventTracker {
  public:
    using CpaEventTracker::CpaEventTracker;
    void OnAdIntImpression(std::int32_t totalCount) override {
        TrackWithLimit(totalCount, "Interstitial AD impression count");
    }
};

class AdRwdCountCpaEventTracker final : public CpaEventTracker {
  public:
    using CpaEventTracker::CpaEventTracker;
    void OnAdRwdImpression(std::int32_t totalCount) override {
        TrackWithLimit(totalCount, "Rewarded AD impression count");
    }
};

class LevelCompletedCpaEventTracker final : public CpaEventTracker {
  public:
    using CpaEventTracker::CpaEventTracker;
    void OnLevelCompleted(std::int32_t) override { TrackWithoutLimit("Level completed"); }
};

class AdIntImpressionCpaEventTracker final : public CpaEventTracker {
  public:
    using CpaEventTracker::CpaEventTracker;
    void OnAdIntImpression(std::int32_t) override {
        TrackWithoutLimit("Interstitial AD impression");
    }
};

class AdRwdImpressionCpaEventTracker final : public CpaEventTracker {
  public:
    using CpaEventTracker::CpaEventTracker;
    void OnAdRwdImpression(std::int32_t) override { TrackWithoutLimit("Rewarded AD impression"); }
};

// Takes the place of a definition that could not be built. It overrides no hook, so the base
// class's empty ones keep it silent, and its fixed key and missing limit pass the base
// constructor's checks, which matters because it is made inside a catch block.
class NoopCpaEventTracker final : public CpaEventTracker {
  public:
    explicit NoopCpaEventTracker(IAnalyticsService& analyticsService)
        : CpaEventTracker(analyticsService, "noop", std::nullopt) {}
};

std::unique_ptr<CpaEventTracker> CreateTracker(IAnalyticsService& analytics,
                                               const CpaEvent& definition) {
    const std::string& type = definition.type;
    const std::string& key = definition.eventKey;
    if (type == "level_count") {
        return std::make_unique<LevelCountCpaEventTracker>(analytics, key, definition.value);
    }
    if (type == "ad_int_count") {
        return std::make_unique<AdIntCountCpaEventTracker>(analytics, key, definition.value);
    }
    if (type == "ad_rwd_count") {
        return std::make_unique<AdRwdCountCpaEventTracker>(analytics, key, definition.value);
    }
    // This type and the two after it fire on each call, so a value in their definition is ignored.
    if (type == "level_completed") {
        return std::make_unique<LevelCompletedCpaEventTracker>(analytics, key, std::nullopt);
    }
    if (type == "ad_int_impression") {
        return std::make_unique<AdIntImpressionCpaEventTracker>(analytics, key, std::nullopt);
    }
    if (type == "ad_rwd_impression") {
        return std::make_unique<AdRwdImpressionCpaEventTracker>(analytics, key, std::nullopt);
    }
    // The CpaEventsService constructor catches this, reports it and goes on to the next
    // definition.
    throw std::invalid_argument("Unsupported CPA event type: " + type);
}

}  // namespace

void CpaAnalyticsEvent::EventHandler::TrackAdjustEvent(const CpaAnalyticsEvent& event,
                                                       const AnalyticsContext&) {
    platform::Vendors::Adjust().TrackEvent(event.EventKey);
}

// One handler object serves all CPA events; the static is built on the first call, and once only
// even if threads race to it.
std::shared_ptr<CpaAnalyticsEvent::EventHandler> CpaAnalyticsEvent::Handler() {
    static const auto shared = std::make_shared<EventHandler>();
    return shared;
}

CpaEventTracker::CpaEventTracker(IAnalyticsService& analyticsService, std::string eventKey,
                                 std::optional<std::int32_t> targetLimit)
    : _analyticsService(analyticsService),
      _eventKey(std::move(eventKey)),
      _targetLimit(targetLimit) {
    // Tests the member, because the parameter has already been moved from. A missing limit is
    // accepted below, while 0 or -5 throws.
    if (IsBlank(_eventKey)) {
        throw std::invalid_argument("Event key is empty");
    }
    if (_targetLimit && *_targetLimit <= 0) {
        throw std::invalid_argument("targetLimit must be a positive number for event: " +
                                    _eventKey);
    }
}

// The flag is stored per event key, so limited trackers with the same key share it: once one has
// sent, the others stay quiet, in later launches too.
bool CpaEventTracker::EventTracked() const {
    return platform::Platform::Prefs().GetInt(SentFlagPrefix + _eventKey, 0) == 1;
}

void CpaEventTracker::SetEventTracked() {
    platform::Platform::Prefs().SetInt(SentFlagPrefix + _eventKey, 1);
}

void CpaEventTracker::Send() {
    _analyticsService.TrackEvent(std::make_shared<CpaAnalyticsEvent>(_eventKey));
}

void CpaEventTracker::TrackWithLimit(std::int32_t currentValue, const char* description) {
    // With a limit of 10, a total of 9 returns, 10 sends, and 11 returns because the flag is set.
    // Levels can skip the exact limit, so a jump from 8 to 12 fires as well. With no limit the
    // flag alone decides.
    if (EventTracked() || (_targetLimit && currentValue < *_targetLimit)) {
        return;
    }
    // Sending comes first: if TrackEvent throws, the flag stays unset and a later total tries
    // again.
    Send();
    SetEventTracked();
    WriteAnalyticsDebugLine(
        fmt::format("[CPA {}] {}:{}/{}", _eventKey, description, currentValue,
                    _targetLimit ? std::to_string(*_targetLimit) : std::string()));
}

void CpaEventTracker::TrackWithoutLimit(const char* description) {
    Send();
    WriteAnalyticsDebugLine("[CPA " + _eventKey + "] " + description);
}

CpaEventsService::CpaEventsService(IAnalyticsService& analyticsService,
                                   const std::vector<CpaEvent>& cpaEvents) {
    for (const CpaEvent& definition : cpaEvents) {
        try {
            _eventTrackers.push_back(CreateTracker(analyticsService, definition));
        } catch (const std::exception&) {
            // Reported rather than rethrown, so one bad definition does not cost the others their
            // trackers. The placeholder pushed next keeps tracker positions in step with the
            // definitions.
            analyticsService.TrackEvent(std::make_shared<CorvaneExceptionEvent>(
                std::current_exception(),
                "Failure while setup CPA event tracker @ " + definition.type));
            _eventTrackers.push_back(std::make_unique<NoopCpaEventTracker>(analyticsService));
        }
    }
    // Replaying stored totals lets a limit that was added or lowered after the player passed it
    // fire now: a saved level of 25 meets a new limit of 20 without waiting for level 26.
    for (const auto& tracker : _eventTrackers) {
        tracker->OnLevelCompleted(MaxCompletedLevel());
        tracker->OnAdIntImpression(AdImpressionsInt());
        tracker->OnAdRwdImpression(AdImpressionsRwd());
    }
}

CpaEventsService::~CpaEventsService() = default;

std::int32_t CpaEventsService::MaxCompletedLevel() {
    return platform::Platform::Prefs().GetInt(MaxCompletedLevelKey, 0);
}

std::int32_t CpaEventsService::AdImpressionsInt() {
    return platform::Platform::Prefs().GetInt(AdImpressionsIntKey, 0);
}

std::int32_t CpaEventsService::AdImpressionsRwd() {
    return platform::Platform::Prefs().GetInt(AdImpressionsRwdKey, 0);
}

void CpaEventsService::TrackLevelComplete(std::int32_t level) {
    // Only a new highest level counts. With 12 stored, finishing 12 again or 5 changes nothing;
    // with nothing stored the read gives 0, so level 0 is dropped as well.
    if (MaxCompletedLevel() >= level) {
        return;
    }
    // Stored before the trackers run, so the progress is kept even if one of them throws.
    platform::Platform::Prefs().SetInt(MaxCompletedLevelKey, level);
    for (const auto& tracker : _eventTrackers) {
        tracker->OnLevelCompleted(level);
    }
}

// Banner and MRec impressions match neither branch, so they are not counted and reach no tracker.
void CpaEventsService::TrackAdImpression(AdType adType) {
    if (adType == AdType::Rewarded) {
        const std::int32_t total = Increment(AdImpressionsRwdKey);
        for (const auto& tracker : _eventTrackers) {
            tracker->OnAdRwdImpression(total);
        }
    } else if (adType == AdType::Interstitial) {
        const std::int32_t total = Increment(AdImpressionsIntKey);
        for (const auto& tracker : _eventTrackers) {
            tracker->OnAdIntImpression(total);
        }
    }
}

}  // namespace shoal::sdk

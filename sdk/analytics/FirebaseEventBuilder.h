#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/IFirebase.h"
#include "platform/IMaxSdk.h"
#include "sdk/analytics/AnalyticsContext.h"
#include "sdk/analytics/IAnalyticsService.h"

namespace shoal::sdk {

// Assembles one Firebase Analytics event. Every text parameter is cut to 100 characters, and
// events logged before Firebase is ready wait in a queue that the first later event drains.
class FirebaseEventBuilder {
  public:
    static constexpr std::size_t LongestText = 100;  // in UTF-16 code units, as Firebase counts

    struct FirebaseEvent {
        std::string Name;
        std::vector<platform::FirebaseParameter> Parameters;
    };

    explicit FirebaseEventBuilder(std::string eventName) : eventName(std::move(eventName)) {
        parameters.reserve(TypicalParameters);
    }

    static FirebaseEventBuilder Handle(std::string eventName, IAnalyticsEvent::IExtender* extender);

    FirebaseEventBuilder& WithGameContext(const GameContext& gameContext);
    FirebaseEventBuilder& WithSessionContext(const SessionContext& sessionContext);
    FirebaseEventBuilder& WithLevelContext(const LevelContext& levelContext);
    FirebaseEventBuilder& WithEngineVersion();
    FirebaseEventBuilder& TimeSinceStart();
    FirebaseEventBuilder& TimeSinceStart(float timeSinceStart);
    FirebaseEventBuilder& OnLevel(std::optional<std::int32_t> level);
    FirebaseEventBuilder& WithProgress(const std::optional<LevelProgress>& progress);
    FirebaseEventBuilder& ADPlatform();
    FirebaseEventBuilder& AdFormat(AdType adType);
    FirebaseEventBuilder& AdPlacement(std::string_view placementId);
    FirebaseEventBuilder& AdRequestId(std::int32_t requestId);
    FirebaseEventBuilder& AdLoadTime(double loadTime);
    FirebaseEventBuilder& AdShowTime(double adShowTime);
    FirebaseEventBuilder& AdInfo(const std::optional<platform::MaxSdkAdInfo>& adInfo,
                                 std::string_view creativeReviewId);
    FirebaseEventBuilder& AdExperiment(const std::optional<platform::MaxSdkAdInfo>& adInfo);
    FirebaseEventBuilder& AddParameter(std::string name, std::string_view value);
    FirebaseEventBuilder& AddParameter(std::string name, const char* value) {
        return AddParameter(std::move(name), std::string_view(value));
    }
    FirebaseEventBuilder& AddParameter(std::string name, std::int64_t value);
    FirebaseEventBuilder& AddParameter(std::string name, std::int32_t value) {
        return AddParameter(std::move(name), static_cast<std::int64_t>(value));
    }
    FirebaseEventBuilder& AddParameter(std::string name, double value);

    // Sends the event, after every queued one, once Firebase is ready; queues it before.
    void LogEvent();

    const std::string& EventName() const { return eventName; }
    const std::vector<platform::FirebaseParameter>& Parameters() const { return parameters; }

    // The first `LongestText` UTF-16 code units of `text`, never splitting a character.
    static std::string Truncate(std::string_view text);

    static bool FirebaseReady() { return firebaseReady.load(std::memory_order_acquire); }
    // Written once, by the Firebase start-up.
    static void SetFirebaseReady() { firebaseReady.store(true, std::memory_order_release); }
    static std::size_t QueuedEvents();
    // A new process: not ready and nothing queued.
    static void ResetProcessState();

  private:
    // Game and session context with a few of the event's own: one allocation for most events.
    static constexpr std::size_t TypicalParameters = 12;

    std::string eventName;
    std::vector<platform::FirebaseParameter> parameters;

    static inline std::atomic<bool> firebaseReady{false};
    static inline std::mutex queueLock;
    static inline std::vector<FirebaseEvent> queue;
};

}  // namespace shoal::sdk

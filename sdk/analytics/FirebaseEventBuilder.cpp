/*
 * Collects the name and parameters of one analytics event through chained calls, then sends it to
 * Firebase or holds it back. The chained methods end in the AddParameter overloads, where text is
 * shortened and copied. LogEvent finishes the chain: before Firebase is ready it moves the event
 * into a queue shared by all builders, and afterwards it sends that queue ahead of its own event.
 * One lock guards the queue and is held during sending, which keeps events from different threads
 * in order.
 */
#include "sdk/analytics/FirebaseEventBuilder.h"

#include <exception>
#include <utility>

#include "engine/core/Time.h"
#include "engine/core/Version.h"
#include "platform/Vendors.h"
#include "sdk/core/Corvane.h"
#include "sdk/core/TimeUtils.h"

namespace shoal::sdk {
namespace {

// Bytes of the UTF-8 sequence that `lead` starts; a stray continuation byte counts as one.
std::size_t SequenceLength(unsigned char lead) {
    // Tested from the highest range down, so the first match decides: 0xF0 gives 4, 0xE2 gives 3,
    // 0xC3 gives 2 and a plain letter gives 1.
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

// Falls back to an empty string when there is no MAX SDK or its configuration cannot be read, so a
// missing country never costs the ad event its other parameters.
std::string CountryCode() {
    const platform::IMaxSdkQueries* maxSdk = platform::Vendors::MaxSdk();
    if (maxSdk == nullptr) {
        return {};
    }
    try {
        return maxSdk->GetSdkConfiguration().CountryCode;
    } catch (...) {
        return {};
    }
}

}  // namespace

std::string FirebaseEventBuilder::Truncate(std::string_view text) {
    std::size_t units = 0;
    std::size_t end = 0;
    while (end < text.size()) {
        // Capped at the bytes that remain, so a sequence broken off at the end of the text cannot
        // carry the position past it.
        const std::size_t length =
            std::min(SequenceLength(static_cast<unsigned char>(text[end])), text.size() - end);
        // Characters beyond the basic plane take two UTF-16 units; a cut between those two
        // would leave half a character, so such a character goes whole or not at all.
        const std::size_t characterUnits = length == 4 ? 2 : 1;
        // After 99 ASCII letters an emoji would make 101 units, so the result stops at 99 bytes. A
        // hundred two-byte letters are 100 units and all stay, though they fill 200 bytes.
        if (units + characterUnits > LongestText) {
            break;
        }
        units += characterUnits;
        end += length;
    }
    return std::string(text.substr(0, end));
}

// The extender, when there is one, works on the builder before the caller does, so parameters it
// appends stand ahead of the caller's own.
FirebaseEventBuilder FirebaseEventBuilder::Handle(std::string eventName,
                                                  IAnalyticsEvent::IExtender* extender) {
    FirebaseEventBuilder builder(std::move(eventName));
    if (extender != nullptr) {
        return extender->Extend(builder);
    }
    return builder;
}

// The Adjust id comes from the live analytics service, not from the context passed in. It is read
// while the event is being built, so a queued event keeps the id known at that moment.
FirebaseEventBuilder& FirebaseEventBuilder::WithGameContext(const GameContext& gameContext) {
    return AddParameter("initial_config_version", gameContext.InitialConfigVersion)
        .AddParameter("current_config_version", gameContext.CurrentConfigVersion)
        .AddParameter("adjust_id", Corvane::Analytics().AdjustAdId());
}

FirebaseEventBuilder& FirebaseEventBuilder::WithSessionContext(
    const SessionContext& sessionContext) {
    // The clock is read here rather than in LogEvent, so an event that waits in the queue still
    // carries the time it was built.
    return AddParameter("session_id", sessionContext.SessionId)
        .AddParameter("session_event_id", sessionContext.SessionEventId)
        .AddParameter("unity_time", engine::Time::RealtimeSinceStartupAsDouble());
}

FirebaseEventBuilder& FirebaseEventBuilder::WithLevelContext(const LevelContext& levelContext) {
    return AddParameter("level_type", levelContext.LevelType())
        .AddParameter("level_number", levelContext.LevelNumber());
}

FirebaseEventBuilder& FirebaseEventBuilder::WithEngineVersion() {
    return AddParameter("unity_version", engine::kEngineVersion);
}

FirebaseEventBuilder& FirebaseEventBuilder::TimeSinceStart() {
    return TimeSinceStart(TimeUtils::GetSecondsSinceProcessStarted());
}

FirebaseEventBuilder& FirebaseEventBuilder::TimeSinceStart(float timeSinceStart) {
    return AddParameter("time_since_start", static_cast<double>(timeSinceStart));
}

// Without a level, level_num is left out instead of being sent as 0, which could be taken for a
// real level.
FirebaseEventBuilder& FirebaseEventBuilder::OnLevel(std::optional<std::int32_t> level) {
    AddParameter("game_type", "main");
    if (level) {
        AddParameter("level_num", *level);
    }
    return *this;
}

// Both values are left out together when there is no progress, so zeros in a report come from an
// actual LevelProgress.
FirebaseEventBuilder& FirebaseEventBuilder::WithProgress(
    const std::optional<LevelProgress>& progress) {
    if (progress) {
        AddParameter("duration_sec", static_cast<double>(progress->durationSec));
        AddParameter("move_count", progress->moveCount);
    }
    return *this;
}

FirebaseEventBuilder& FirebaseEventBuilder::ADPlatform() {
    return AddParameter("ad_platform", "applovinmax");
}

FirebaseEventBuilder& FirebaseEventBuilder::AdFormat(AdType adType) {
    return AddParameter("ad_format", AdTypeExtensions::AsAdFormatValue(adType));
}

FirebaseEventBuilder& FirebaseEventBuilder::AdPlacement(std::string_view placementId) {
    return AddParameter("placement_id", placementId);
}

FirebaseEventBuilder& FirebaseEventBuilder::AdRequestId(std::int32_t requestId) {
    return AddParameter("ad_request_id", requestId);
}

FirebaseEventBuilder& FirebaseEventBuilder::AdLoadTime(double loadTime) {
    return AddParameter("ad_load_time", loadTime);
}

FirebaseEventBuilder& FirebaseEventBuilder::AdShowTime(double adShowTime) {
    return AddParameter("ad_show_time", adShowTime);
}

// Without ad info nothing is added, and creativeReviewId is dropped too. The currency is fixed and
// travels with the revenue in value.
FirebaseEventBuilder& FirebaseEventBuilder::AdInfo(
    const std::optional<platform::MaxSdkAdInfo>& adInfo, std::string_view creativeReviewId) {
    if (!adInfo) {
        return *this;
    }
    return AddParameter("country_code", CountryCode())
        .AddParameter("network_name", adInfo->NetworkName)
        .AddParameter("network_placement", adInfo->NetworkPlacement)
        .AddParameter("creative_id", adInfo->CreativeIdentifier)
        .AddParameter("creative_review_id", creativeReviewId)
        .AddParameter("currency", "USD")
        .AddParameter("value", adInfo->Revenue);
}

FirebaseEventBuilder& FirebaseEventBuilder::AdExperiment(
    const std::optional<platform::MaxSdkAdInfo>& adInfo) {
    if (!adInfo) {
        return *this;
    }
    const auto& waterfall = adInfo->WaterfallInfo;
    // An ad without a waterfall still sends both names, as empty text. The temporary strings live
    // until the whole chain has run, and AddParameter has copied them by then.
    return AddParameter("waterfall_name", waterfall ? waterfall->Name : std::string())
        .AddParameter("waterfall_test_name", waterfall ? waterfall->TestName : std::string());
}

// Truncate returns a new string, so the event owns its text and can wait in the queue after the
// caller's buffer is gone. Names are not checked for duplicates: adding one twice stores two
// entries.
FirebaseEventBuilder& FirebaseEventBuilder::AddParameter(std::string name, std::string_view value) {
    parameters.push_back({std::move(name), Truncate(value)});
    return *this;
}

FirebaseEventBuilder& FirebaseEventBuilder::AddParameter(std::string name, std::int64_t value) {
    parameters.push_back({std::move(name), value});
    return *this;
}

FirebaseEventBuilder& FirebaseEventBuilder::AddParameter(std::string name, double value) {
    parameters.push_back({std::move(name), value});
    return *this;
}

void FirebaseEventBuilder::LogEvent() {
    // Held until the last send returns, so another thread's event cannot slip between the queued
    // ones. The mutex is not recursive, so nothing called from here may log through a builder on
    // the same thread.
    std::lock_guard lock(queueLock);
    if (!FirebaseReady()) {
        // Moves the contents out, so a builder is spent after this call. Becoming ready does not
        // drain the queue by itself; the next LogEvent does.
        queue.push_back({std::move(eventName), std::move(parameters)});
        return;
    }
    platform::IFirebaseAnalytics& analytics = platform::Vendors::FirebaseAnalytics();
    // An event that fails is dropped alone: the ones after it, this one included, still go out,
    // and the first failure is reported to the caller once they have.
    std::exception_ptr firstFailure;
    const auto send = [&](const std::string& name,
                          const std::vector<platform::FirebaseParameter>& values) {
        try {
            analytics.LogEvent(name, values);
        } catch (...) {
            if (!firstFailure) {
                firstFailure = std::current_exception();
            }
        }
    };
    // The queue is emptied before the first send, so an event that fails is not tried again on the
    // next call.
    const std::vector<FirebaseEvent> queued = std::exchange(queue, {});
    for (const FirebaseEvent& event : queued) {
        send(event.Name, event.Parameters);
    }
    send(eventName, parameters);
    // With A and B queued and C current, a failure in A still lets B and C go out, and then A's
    // exception reaches the caller. Later failures are swallowed.
    if (firstFailure) {
        std::rethrow_exception(firstFailure);
    }
}

std::size_t FirebaseEventBuilder::QueuedEvents() {
    // Waits for a LogEvent in progress, so the count is taken before or after a drain and not
    // halfway through.
    std::lock_guard lock(queueLock);
    return queue.size();
}

void FirebaseEventBuilder::ResetProcessState() {
    // LogEvent checks readiness under this same lock, so it cannot run between the clearing of the
    // queue and the reset of the flag.
    std::lock_guard lock(queueLock);
    queue.clear();
    firebaseReady.store(false);
}

}  // namespace shoal::sdk

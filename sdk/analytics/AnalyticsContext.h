/*
 * Keeps the state from which analytics events are filled in: config and build identity, session
 * counters and tables keyed by ad format. AnalyticsContext owns all three parts by value, and
 * event handlers get it as a const reference, so they read it without changing it. The setters in
 * AdsContext must run before the event that needs their value is tracked, because a getter with no
 * entry returns a fallback and signals nothing.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/IMaxSdk.h"
#include "sdk/analytics/AnalyticsTypes.h"

namespace shoal::sdk {

class GameContext {
  public:
    GameContext(std::string currentConfigVersion, std::string initialConfigVersion,
                std::string buildId)
        : CurrentConfigVersion(std::move(currentConfigVersion)),
          InitialConfigVersion(std::move(initialConfigVersion)),
          BuildId(std::move(buildId)) {}

    // The const strings fix the identity at construction and also make the class, and
    // AnalyticsContext with it, impossible to assign to.
    const std::string CurrentConfigVersion;
    const std::string InitialConfigVersion;
    const std::string BuildId;
    std::int32_t CurrentLevel = 0;
};

struct SessionContext {
    std::int32_t SessionId = 0;
    std::int32_t SessionEventId = 0;
};

// What analytics remembers per ad format during one session. Main thread only.
class AdsContext {
  public:
    void SetRequestStartTime(AdType adType, double time) { _requestStartTime[adType] = time; }
    // Without a recorded start this is 0.0, so a duration computed from it becomes the full clock
    // reading: at 42.0 the result is 42.0, not zero.
    double GetRequestStartTime(AdType adType) const { return Find(_requestStartTime, adType, 0.0); }

    void SetAdWatchStartTime(AdType adType, double time) { _adWatchStartTime[adType] = time; }
    double GetAdWatchStartTime(AdType adType) const { return Find(_adWatchStartTime, adType, 0.0); }
    void ClearAdWatchStartTime(AdType adType) { _adWatchStartTime.erase(adType); }

    void SetLoadedAd(AdType adType, const platform::MaxSdkAdInfo& adInfo) {
        _loadedAds[adType] = adInfo;
    }
    // The stored ad, else the mediation SDK's answer for `unitId`; absent when it cannot answer.
    std::optional<platform::MaxSdkAdInfo> GetLoadedAd(AdType adType,
                                                      const std::string& unitId) const;
    void ClearLoadedAd(AdType adType) { _loadedAds.erase(adType); }

    // A format never requested counts as its first request.
    std::int32_t GetRequestCount(AdType adType) const { return Find(_requestCount, adType, 1); }
    // GetRequestCount gives 1 both before and after the first call; the second call makes it 2.
    void IncrementAdRequestCount(AdType adType);

    std::string GetAdReviewCreativeId(AdType adType) const {
        return Find(_adReviewCreativeId, adType, std::string());
    }
    void SetCreativeReviewId(AdType adType, const std::string& creativeId) {
        _adReviewCreativeId[adType] = creativeId;
    }
    void ClearCreativeReviewId(AdType adType) { _adReviewCreativeId.erase(adType); }

    void SetLevelContext(AdType type, const std::optional<LevelContext>& levelContext);
    LevelContext GetLevelContext(AdType type) const {
        return Find(_levelContexts, type, LevelContext::Empty());
    }
    void ClearLevelContext(AdType type) { _levelContexts.erase(type); }

  private:
    // Looks up without inserting, which operator[] would do, so the getters can stay const. Value
    // is deduced from both the table and the fallback, so the fallback must have exactly the
    // mapped type, as with 0.0 for double.
    template <class Value>
    static Value Find(const std::map<AdType, Value>& table, AdType type, Value fallback) {
        const auto found = table.find(type);
        return found == table.end() ? fallback : found->second;
    }

    std::map<AdType, double> _requestStartTime;
    std::map<AdType, double> _adWatchStartTime;
    std::map<AdType, platform::MaxSdkAdInfo> _loadedAds;
    std::map<AdType, std::int32_t> _requestCount;
    std::map<AdType, std::string> _adReviewCreativeId;
    std::map<AdType, LevelContext> _levelContexts;
};

struct AnalyticsContext {
    AnalyticsContext(std::string currentConfigVersion, std::string initialConfigVersion,
                     std::string buildId)
        : Game(std::move(currentConfigVersion), std::move(initialConfigVersion),
               std::move(buildId)) {}

    GameContext Game;
    SessionContext Session;
    AdsContext Ads;
};

}  // namespace shoal::sdk

#pragma once

#include <cstdint>
#include <string>

#include "sdk/analytics/IAnalyticsService.h"

namespace shoal::sdk {

// The events the SDK start-up raises itself.

class FirstGameStartEvent final : public IAnalyticsEvent {};

class GameStartEvent final : public IAnalyticsEvent {
  public:
    explicit GameStartEvent(std::int32_t sessionId) : SessionId(sessionId) {}
    const std::int32_t SessionId;
};

class SubsystemLoadEvent final : public IAnalyticsEvent {
  public:
    SubsystemLoadEvent(std::string subsystemName, std::string subsystemVersion,
                       float startProcessTime, float finishProcessTime)
        : SubsystemName(std::move(subsystemName)),
          SubsystemVersion(std::move(subsystemVersion)),
          StartProcessTime(startProcessTime),
          FinishProcessTime(finishProcessTime) {}

    const std::string SubsystemName;
    const std::string SubsystemVersion;
    const float StartProcessTime;
    const float FinishProcessTime;
};

}  // namespace shoal::sdk

/*
 * Defines immutable records of what happened in the game and the SDK, which the analytics service
 * takes as shared pointers to const. The service picks the handler by an event's exact type, and
 * some events also change its shared context before the handler runs. The const fields rule out
 * assignment, so a queued event still holds its first values when it is handled later.
 */
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "sdk/analytics/AnalyticsTypes.h"
#include "sdk/analytics/IAnalyticsService.h"

namespace shoal::sdk {

// Game and SDK events. Fields are fixed at construction.

class EngineLoadEvent final : public IAnalyticsEvent {
  public:
    EngineLoadEvent(std::string phase, float processTime)
        : Phase(std::move(phase)), ProcessTime(processTime) {}
    const std::string Phase;
    const float ProcessTime;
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

class FirstGameStartEvent final : public IAnalyticsEvent {};

// Handling this event stores SessionId in the session context and restarts the session's event
// count at 1.
class GameStartEvent final : public IAnalyticsEvent {
  public:
    explicit GameStartEvent(std::int32_t sessionId) : SessionId(sessionId) {}
    const std::int32_t SessionId;
};

// The service copies Level into the game context before it calls the handler, so the handler
// already sees the new level as current.
class LevelStartEvent final : public IAnalyticsEvent {
  public:
    explicit LevelStartEvent(std::int32_t level) : Level(level) {}
    const std::int32_t Level;
};

class LevelRestartEvent final : public IAnalyticsEvent {
  public:
    explicit LevelRestartEvent(std::int32_t level) : Level(level) {}
    const std::int32_t Level;
};

// Also feeds the CPA level tracking. Progress is nullopt when the caller has none, which keeps
// "unknown" distinct from a real progress value.
class LevelCompleteEvent final : public IAnalyticsEvent {
  public:
    explicit LevelCompleteEvent(std::int32_t level,
                                std::optional<LevelProgress> progress = std::nullopt)
        : Level(level), Progress(progress) {}
    const std::int32_t Level;
    const std::optional<LevelProgress> Progress;
};

class LevelFailEvent final : public IAnalyticsEvent {
  public:
    explicit LevelFailEvent(std::int32_t level,
                            std::optional<LevelProgress> progress = std::nullopt)
        : Level(level), Progress(progress) {}
    const std::int32_t Level;
    const std::optional<LevelProgress> Progress;
};

class FirebaseInitEvent final : public IAnalyticsEvent {
  public:
    FirebaseInitEvent(float timeSinceStart, float remoteConfigSyncTime)
        : TimeSinceStart(timeSinceStart), RemoteConfigSyncTime(remoteConfigSyncTime) {}
    const float TimeSinceStart;
    const float RemoteConfigSyncTime;
};

class FirebaseExceptionEvent final : public IAnalyticsEvent {
  public:
    explicit FirebaseExceptionEvent(std::string message) : Message(std::move(message)) {}
    const std::string Message;
};

class CorvaneExceptionEvent final : public IAnalyticsEvent {
  public:
    // Only declared here; AnalyticsEventHandlers.h defines it, so this header does not depend on
    // the handler templates. Code that uses the handler's members must include that header.
    class EventHandler;

    CorvaneExceptionEvent(std::exception_ptr cause, std::optional<std::string> message)
        : Cause(std::move(cause)), Message(std::move(message)) {}

    // The one handler of this event, shared by every analytics service.
    static std::shared_ptr<EventHandler> Handler();

    // May be null, just as Message may be absent. With neither, the service records nothing in the
    // crash reporter, though the event still goes on to its handler.
    const std::exception_ptr Cause;
    const std::optional<std::string> Message;
};

}  // namespace shoal::sdk

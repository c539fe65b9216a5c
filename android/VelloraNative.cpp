/*
 * Answers Java-style static calls and field reads by name, passing them to an event outbox, a
 * sender and an advertising-id lookup. A sent event is built from twelve positional arguments plus
 * a new id, the device clock's time and the game id from the latest Init, then added to the outbox
 * before the sender is notified. The mutex guards only the game id, so the outbox and sender are
 * called without it.
 */
#include "android/VelloraNative.h"

#include <chrono>
#include <stdexcept>

#include "android/RandomUuid.h"
#include "engine/java/JavaArguments.h"
#include "engine/net/BackendEvent.h"
#include "platform/Platform.h"

namespace shoal::android {

using engine::java::JavaArguments;
using engine::java::ThrowNoSuchField;
using engine::java::ThrowNoSuchMethod;

namespace {

EventSenderSettings SenderSettings(const JavaNativesConfig& settings) {
    std::string base = settings.backendUrl;
    // Drops every trailing slash, so "host/api//" becomes "host/api" before the events path is
    // appended; an empty URL stays empty.
    while (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    EventSenderSettings sender;
    sender.eventsUrl = base + std::string(engine::net::kEventsPath);
    sender.firstRetryDelay = settings.firstRetryDelay;
    sender.longestRetryDelay = settings.longestRetryDelay;
    return sender;
}

std::int64_t UnixMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               platform::Platform::DeviceClock().Now().time_since_epoch())
        .count();
}

platform::IScheduler& RequiredScheduler(const JavaNativesConfig& settings) {
    if (settings.scheduler == nullptr) {
        throw std::invalid_argument("the native classes need a scheduler");
    }
    return *settings.scheduler;
}

std::shared_ptr<EventOutbox> RequiredOutbox(const JavaNativesConfig& settings) {
    if (!settings.outbox) {
        throw std::invalid_argument("the event delivery needs an outbox");
    }
    return settings.outbox;
}

}  // namespace

// Members are built in declaration order: the outbox is checked first, then the scheduler, so a
// missing one throws before the sender is constructed. The sender gets a plain reference to the
// outbox, which outbox_ keeps alive.
VelloraNative::VelloraNative(const JavaNativesConfig& settings, platform::IWebRequests& web)
    : outbox_(RequiredOutbox(settings)),
      advertisingId_(settings.dataFolder / kAdvertisingIdFile, settings.advertisingLookupDelay,
                     RequiredScheduler(settings)),
      sender_(*outbox_, web, RequiredScheduler(settings), SenderSettings(settings),
              settings.bearerToken) {}

platform::JavaValue VelloraNative::CallStatic(const std::string& method,
                                              const std::vector<platform::JavaValue>& args) {
    if (method == "Init") {
        Init(args);
    } else if (method == "SendEvent") {
        SendEvent(args);
    } else if (method == "determineAdvertisingInfo") {
        JavaArguments(method, args, 0);
        advertisingId_.Start();
    } else {
        ThrowNoSuchMethod(kClassName, method);
    }
    return {};
}

platform::JavaValue VelloraNative::GetStatic(const std::string& field) {
    if (field == "CheckIdfa") {
        return advertisingId_.Running();
    }
    if (field == "IDFA") {
        return advertisingId_.Id();
    }
    ThrowNoSuchField(kClassName, field);
}

void VelloraNative::StopBackgroundWork() {
    sender_.Stop();
}

void VelloraNative::Init(const std::vector<platform::JavaValue>& args) {
    const JavaArguments in("Init", args, 2);
    {
        // The lock ends before Restart, so a SendEvent on another thread waits only for this
        // assignment.
        std::lock_guard lock(mutex_);
        gameId_ = in.Text(1);
    }
    sender_.Restart(in.Text(0));
}

void VelloraNative::SendEvent(const std::vector<platform::JavaValue>& args) {
    const JavaArguments in("SendEvent", args, 12);
    engine::net::BackendEvent event;
    event.eventId = NewRandomUuid();
    event.eventName = in.Text(0);
    // Thrown before Add, so a rejected event never reaches the outbox.
    if (event.eventName.empty()) {
        throw platform::JavaException("java.lang.IllegalArgumentException: empty event name");
    }
    event.level = in.Int(1);
    event.stage = in.Int(2);
    event.context = in.Text(3);
    event.appVersion = in.Text(4);
    event.device = in.Text(5);
    event.deviceId = in.Text(6);
    event.deviceIdfa = in.Text(7);
    event.deviceOs = in.Text(8);
    event.fps = in.Text(9);
    event.source = in.Text(10);
    event.campaign = in.Text(11);
    event.clientTimeMs = UnixMilliseconds();
    {
        // Copied as the event is built: a later Init does not change it, and before the first Init
        // it is empty.
        std::lock_guard lock(mutex_);
        event.gameId = gameId_;
    }
    // A failed Add reaches the Java caller as an IOException and skips Notify.
    try {
        outbox_->Add(event);
    } catch (const std::exception& error) {
        throw platform::JavaException(std::string("java.io.IOException: ") + error.what());
    }
    sender_.Notify();
}

}  // namespace shoal::android

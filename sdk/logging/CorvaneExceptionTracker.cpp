/*
 * Listens to the engine log and turns lines of the configured kinds into exception reports. A line
 * from another thread is first carried to the main thread and enters OnLogMessage again there.
 * Until the SDK is initialised lines are stored; Init then reports the stored ones, and later
 * lines pass the time limit on their way to the handler.
 */
#include "sdk/logging/CorvaneExceptionTracker.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "platform/Platform.h"
#include "sdk/core/Corvane.h"
#include "sdk/core/CorvaneMainThreadDispatcher.h"

namespace shoal::sdk {

// No case yields Assert, so kind 1 in a configured list matches no line. A value outside the named
// cases counts as a plain log.
LogKind LogKindOf(engine::LogType type) {
    switch (type) {
        case engine::LogType::Info:
            return LogKind::Log;
        case engine::LogType::Warning:
            return LogKind::Warning;
        case engine::LogType::Error:
            return LogKind::Error;
        case engine::LogType::Exception:
            return LogKind::Exception;
    }
    return LogKind::Log;
}

// Copies the settings only. The copy gets its own empty store and its own _self, which must point
// to the copy for handed-over lines to reach it.
CorvaneExceptionTracker::CorvaneExceptionTracker(const CorvaneExceptionTracker& other)
    : Component(other), _timeout(other._timeout), _targetTypes(other._targetTypes) {}

void CorvaneExceptionTracker::OnEnabled() {
    _mainThread = std::this_thread::get_id();
    engine::Log::OnMessage().Subscribe(this, &CorvaneExceptionTracker::OnLogMessage);
}

void CorvaneExceptionTracker::OnDisabled() {
    engine::Log::OnMessage().Unsubscribe(this, &CorvaneExceptionTracker::OnLogMessage);
}

bool CorvaneExceptionTracker::IsTarget(std::int32_t kind) const {
    return std::find(_targetTypes.begin(), _targetTypes.end(), kind) != _targetTypes.end();
}

void CorvaneExceptionTracker::OnLogMessage(const std::string& condition,
                                           const std::string& stackTrace, engine::LogType type) {
    if (std::this_thread::get_id() != _mainThread) {
        // The store and the clock belong to the main thread; a line of another thread is
        // handled there, or not at all while nothing can carry it over.
        if (auto* dispatcher = CorvaneMainThreadDispatcher::Current()) {
            // The strings are captured by value because the caller's references end with this
            // call. The weak pointer expires with the tracker, and a line that arrives later is
            // dropped.
            dispatcher->ExecuteOnMainThread([alive = std::weak_ptr<CorvaneExceptionTracker*>(_self),
                                             condition, stackTrace, type] {
                if (const auto self = alive.lock()) {
                    (*self)->OnLogMessage(condition, stackTrace, type);
                }
            });
        }
        return;
    }
    const auto kind = static_cast<std::int32_t>(LogKindOf(type));
    if (!IsTarget(kind) || _reporting) {
        return;
    }
    if (!Corvane::Initialized()) {
        _storage->AddEntry(condition, stackTrace, kind);
        return;
    }
    const float now = engine::Time::UnscaledTime();
    // With a timeout of 10 and a last report at 20.0, a line at 30.0 is dropped and one at 30.5 is
    // reported. Dropped lines are not stored and do not restart the wait.
    if (now - _lastEventTimestamp > static_cast<float>(_timeout) && _exceptionHandler) {
        _reporting = true;
        _exceptionHandler->HandleError(condition, stackTrace,
                                       platform::Platform::DeviceClock().Now());
        _reporting = false;
        _lastEventTimestamp = now;
    }
}

// Stored lines are reported without the time limit, grouped by kind in the order of targetTypes:
// stored kinds 4, 0, 4 with targets 0, 4 go out as 0, 4, 4. A handler set beforehand is kept.
void CorvaneExceptionTracker::Init(std::int32_t timeout, std::vector<std::int32_t> targetTypes) {
    _timeout = timeout;
    if (!_exceptionHandler) {
        _exceptionHandler = std::make_shared<FirebaseExceptionHandler>();
    }
    _targetTypes = std::move(targetTypes);
    if (_storage->HasEntries()) {
        _reporting = true;
        for (const std::int32_t kind : _targetTypes) {
            for (const auto& entry : _storage->GetEntriesWithType(kind)) {
                _exceptionHandler->HandleError(entry.Condition, entry.Stacktrace, entry.Time);
            }
        }
        _reporting = false;
    }
    // Discards the stored lines whose kind is not in the new list.
    _storage->Clear();
}

// Ends the tracker's life, so it must not be used afterwards.
void CorvaneExceptionTracker::Disable() {
    engine::Log::OnMessage().Unsubscribe(this, &CorvaneExceptionTracker::OnLogMessage);
    _storage->Clear();
    runtime().Destroy(*this);
}

}  // namespace shoal::sdk

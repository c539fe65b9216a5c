#pragma once

#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "sdk/logging/ExceptionStorage.h"
#include "sdk/logging/FirebaseExceptionReporting.h"

namespace shoal::sdk {

// Log-kind codes of the remote configuration.
enum class LogKind : std::int32_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
LogKind LogKindOf(engine::LogType type);

// Reports the engine's log lines of the configured kinds, at most one per `timeout` seconds of
// real time, as exception reports; lines before the SDK is up wait in a store.
class CorvaneExceptionTracker final : public engine::Component {
    SHOAL_COMPONENT(CorvaneExceptionTracker)

  public:
    CorvaneExceptionTracker() = default;
    CorvaneExceptionTracker(const CorvaneExceptionTracker& other);

    void Init(std::int32_t timeout, std::vector<std::int32_t> targetTypes);
    void Disable();

    const ExceptionStorage& Storage() const { return *_storage; }
    // Replaces the report chain, for tests.
    void SetExceptionHandler(std::shared_ptr<IExceptionHandler> handler) {
        _exceptionHandler = std::move(handler);
    }

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    void OnLogMessage(const std::string& condition, const std::string& stackTrace,
                      engine::LogType type);
    bool IsTarget(std::int32_t kind) const;

    std::int32_t _timeout = 0;
    float _lastEventTimestamp = 0.0f;
    std::unique_ptr<ExceptionStorage> _storage = std::make_unique<ExceptionStorage>();
    std::shared_ptr<IExceptionHandler> _exceptionHandler;
    std::vector<std::int32_t> _targetTypes{0, 1, 4};
    std::thread::id _mainThread;
    // Lines handed over from other threads find the tracker through this, or find it gone.
    std::shared_ptr<CorvaneExceptionTracker*> _self =
        std::make_shared<CorvaneExceptionTracker*>(this);
    // A report that logs an error must not report that error from inside itself.
    bool _reporting = false;
};

}  // namespace shoal::sdk

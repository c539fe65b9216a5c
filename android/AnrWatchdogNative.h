#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "android/StallDetector.h"
#include "engine/java/NativeJavaBridge.h"
#include "platform/IJavaBridge.h"
#include "platform/IScheduler.h"

namespace shoal::android {

using FrameCounter = std::function<std::uint64_t()>;
using PauseReading = std::function<bool()>;

// "corvane.AnrWatchdog": "initialize"(int timeout) arms a watchdog, a worker of the scheduler
// (a thread of its own in real time), that reads the engine's completed-frame counter and records a
// stall when the counter stands still for longer than the timeout, in MILLISECONDS. A stall is
// written to a marker file in the data folder, because a stalled game is usually killed before it
// could report anything; "initialize" returns true when a stall was recorded since the previous
// "initialize" (in this run or an earlier one) and clears the record.
class AnrWatchdogNative final : public engine::java::BackgroundJavaClass {
  public:
    static constexpr const char* kClassName = "corvane.AnrWatchdog";
    static constexpr const char* kStallMarkerFile = "anr_watchdog_stall";

    // `completedFrames` and `paused` (when given) are called from the watchdog's worker; they must
    // read their values atomically.
    AnrWatchdogNative(std::filesystem::path dataFolder, platform::IScheduler& scheduler,
                      FrameCounter completedFrames, PauseReading paused = {});
    ~AnrWatchdogNative() override;

    platform::JavaValue CallStatic(const std::string& method,
                                   const std::vector<platform::JavaValue>& args) override;
    platform::JavaValue GetStatic(const std::string& field) override;
    void StopBackgroundWork() override { StopWatching(); }

  private:
    bool Initialize(std::int32_t timeoutMs);
    void StopWatching();
    void Watch(platform::IWorker& watcher);
    void RecordStall(std::chrono::milliseconds stillFor);
    bool TakeStallRecord();

    const std::filesystem::path marker_;
    const FrameCounter completedFrames_;
    const PauseReading paused_;
    platform::IScheduler& scheduler_;
    // Also kept in memory, so a stall of this run is reported even if the marker was not written.
    std::atomic<bool> stallSeen_{false};
    // Only the watcher's tasks touch the detector while it is armed.
    std::optional<StallDetector> detector_;
    std::chrono::milliseconds interval_{0};
    std::unique_ptr<platform::IWorker> watcher_;
};

}  // namespace shoal::android

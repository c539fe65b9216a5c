#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/java/NativeJavaBridge.h"
#include "platform/IJavaBridge.h"

namespace shoal::android {

using FrameCounter = std::function<std::uint64_t()>;
using PauseReading = std::function<bool()>;

// "corvane.AnrWatchdog": "initialize"(int timeout) arms a watchdog thread that reads the engine's
// completed-frame counter and records a stall when the counter stands still for longer than the
// timeout, in MILLISECONDS. A stall is written to a marker file in the data folder, because a
// stalled game is usually killed before it could report anything; "initialize" returns true when
// a stall was recorded since the previous "initialize" (in this run or an earlier one) and clears
// the record.
class AnrWatchdogNative final : public engine::java::BackgroundJavaClass {
  public:
    static constexpr const char* kClassName = "corvane.AnrWatchdog";
    static constexpr const char* kStallMarkerFile = "anr_watchdog_stall";

    // `completedFrames` and `paused` (when given) are called from the watchdog thread; they must
    // read their values atomically.
    AnrWatchdogNative(std::filesystem::path dataFolder, FrameCounter completedFrames,
                      PauseReading paused = {});
    ~AnrWatchdogNative() override;

    platform::JavaValue CallStatic(const std::string& method,
                                   const std::vector<platform::JavaValue>& args) override;
    platform::JavaValue GetStatic(const std::string& field) override;
    void StopBackgroundWork() override { StopWatching(); }

  private:
    bool Initialize(std::int32_t timeoutMs);
    void StopWatching();
    void Watch(std::chrono::milliseconds timeout);
    void RecordStall(std::chrono::milliseconds stillFor);
    bool TakeStallRecord();

    const std::filesystem::path marker_;
    const FrameCounter completedFrames_;
    const PauseReading paused_;
    std::mutex mutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
    // Also kept in memory, so a stall of this run is reported even if the marker was not written.
    std::atomic<bool> stallSeen_{false};
    std::thread thread_;
};

}  // namespace shoal::android

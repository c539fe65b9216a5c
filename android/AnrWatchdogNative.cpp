#include "android/AnrWatchdogNative.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "android/NativeLog.h"
#include "android/StallDetector.h"
#include "engine/java/JavaArguments.h"

namespace shoal::android {

using engine::java::JavaArguments;
using engine::java::ThrowNoSuchField;
using engine::java::ThrowNoSuchMethod;

namespace {

constexpr const char* kOrigin = "AnrWatchdog";

// Readings several times per timeout keep the detection late by a fraction of the timeout only.
std::chrono::milliseconds ReadingInterval(std::chrono::milliseconds timeout) {
    constexpr std::chrono::milliseconds kLongest{250};
    return std::clamp(timeout / 4, std::chrono::milliseconds{1}, kLongest);
}

}  // namespace

AnrWatchdogNative::AnrWatchdogNative(std::filesystem::path dataFolder,
                                     platform::IScheduler& scheduler, FrameCounter completedFrames,
                                     PauseReading paused)
    : marker_(dataFolder / kStallMarkerFile),
      completedFrames_(std::move(completedFrames)),
      paused_(std::move(paused)),
      scheduler_(scheduler) {}

AnrWatchdogNative::~AnrWatchdogNative() {
    StopWatching();
}

platform::JavaValue AnrWatchdogNative::CallStatic(const std::string& method,
                                                  const std::vector<platform::JavaValue>& args) {
    if (method != "initialize") {
        ThrowNoSuchMethod(kClassName, method);
    }
    const JavaArguments in(method, args, 1);
    return Initialize(in.Int(0));
}

platform::JavaValue AnrWatchdogNative::GetStatic(const std::string& field) {
    ThrowNoSuchField(kClassName, field);
}

bool AnrWatchdogNative::Initialize(std::int32_t timeoutMs) {
    if (timeoutMs <= 0) {
        throw platform::JavaException(
            "java.lang.IllegalArgumentException: timeout must be positive");
    }
    if (!completedFrames_) {
        throw platform::JavaException("java.lang.IllegalStateException: no frame counter");
    }
    StopWatching();
    const bool stalled = TakeStallRecord();
    const std::chrono::milliseconds timeout(timeoutMs);
    detector_.emplace(timeout);
    interval_ = ReadingInterval(timeout);
    watcher_ = scheduler_.NewWorker(kOrigin);
    watcher_->Post([this, watcher = watcher_.get()] { Watch(*watcher); });
    return stalled;
}

void AnrWatchdogNative::StopWatching() {
    watcher_.reset();
}

// One reading, then the next one an interval later. In game time the frames always move between
// readings, as game time passes only with them; a stall is then a real-time matter only.
// The worker is handed in, not read from the member that StopWatching clears meanwhile; it lives
// until its last task has run.
void AnrWatchdogNative::Watch(platform::IWorker& watcher) {
    const bool paused = paused_ && paused_();
    if (detector_->Observe(completedFrames_(), scheduler_.Now(), paused)) {
        RecordStall(detector_->StillFor());
    }
    watcher.Post([this, &watcher] { Watch(watcher); }, interval_);
}

void AnrWatchdogNative::RecordStall(std::chrono::milliseconds stillFor) {
    LogNative(kOrigin,
              "main loop completed no frame for " + std::to_string(stillFor.count()) + " ms");
    stallSeen_ = true;
    std::error_code ignored;
    std::filesystem::create_directories(marker_.parent_path(), ignored);
    std::ofstream out(marker_, std::ios::trunc);
    out << "stalled_ms=" << stillFor.count() << '\n';
    if (!out.flush()) {
        LogNative(kOrigin, "could not record the stall in " + marker_.string());
    }
}

bool AnrWatchdogNative::TakeStallRecord() {
    std::error_code error;
    const bool recorded = std::filesystem::remove(marker_, error);
    if (error) {
        LogNative(kOrigin,
                  "could not clear the stall record " + marker_.string() + ": " + error.message());
    }
    return stallSeen_.exchange(false) || recorded;
}

}  // namespace shoal::android

#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/IScheduler.h"

namespace shoal::android {

// Milliseconds since the operating system started this process (not since the engine started),
// from the start time in /proc/self/stat against the boot-time clock. Resolution is one clock
// tick (usually 10 ms). Throws std::runtime_error when the OS does not tell.
std::int64_t MillisecondsSinceProcessStarted();

// Milliseconds of the scheduler's time: in game time the process begins with the scheduler, so
// the count is the same in every run.
std::function<std::int64_t()> SchedulerProcessClock(const platform::IScheduler& scheduler);

// Field 22 of a /proc/<pid>/stat line: the start time in clock ticks after boot.
std::optional<std::uint64_t> StartTimeTicks(std::string_view statLine);

}  // namespace shoal::android

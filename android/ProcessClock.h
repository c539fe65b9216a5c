#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace shoal::android {

// Milliseconds since the operating system started this process (not since the engine started),
// from the start time in /proc/self/stat against the boot-time clock. Resolution is one clock
// tick (usually 10 ms). Throws std::runtime_error when the OS does not tell.
std::int64_t MillisecondsSinceProcessStarted();

// Field 22 of a /proc/<pid>/stat line: the start time in clock ticks after boot.
std::optional<std::uint64_t> StartTimeTicks(std::string_view statLine);

}  // namespace shoal::android

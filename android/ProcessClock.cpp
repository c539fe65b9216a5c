#include "android/ProcessClock.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <fstream>
#include <stdexcept>
#include <string>

namespace shoal::android {

std::optional<std::uint64_t> StartTimeTicks(std::string_view statLine) {
    // The command name (field 2) is in parentheses and may itself hold spaces and parentheses, so
    // counting starts after the last closing one, at field 3.
    const auto nameEnd = statLine.rfind(')');
    if (nameEnd == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view rest = statLine.substr(nameEnd + 1);
    constexpr int kStartTimeField = 22;
    int field = 2;
    while (!rest.empty()) {
        const auto begin = rest.find_first_not_of(' ');
        if (begin == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(begin);
        const auto end = std::min(rest.find(' '), rest.size());
        if (++field == kStartTimeField) {
            std::uint64_t ticks = 0;
            const auto* first = rest.data();
            const auto [last, error] = std::from_chars(first, first + end, ticks);
            if (error != std::errc{} || last != first + end) {
                return std::nullopt;
            }
            return ticks;
        }
        rest.remove_prefix(end);
    }
    return std::nullopt;
}

std::function<std::int64_t()> SchedulerProcessClock(const platform::IScheduler& scheduler) {
    return [&scheduler] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(scheduler.Now()).count();
    };
}

std::int64_t MillisecondsSinceProcessStarted() {
    std::ifstream stat("/proc/self/stat");
    std::string line;
    if (!std::getline(stat, line)) {
        throw std::runtime_error("cannot read /proc/self/stat");
    }
    const auto ticks = StartTimeTicks(line);
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    if (!ticks || ticksPerSecond <= 0) {
        throw std::runtime_error("no process start time in /proc/self/stat");
    }
    // The kernel counts the start time on the clock that includes suspended time.
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) {
        throw std::runtime_error("cannot read the boot-time clock");
    }
    const std::int64_t nowMs = static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    const auto startMs = static_cast<std::int64_t>(*ticks * 1000 / ticksPerSecond);
    return nowMs - startMs;
}

}  // namespace shoal::android

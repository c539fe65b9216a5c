/*
 * Lets a simulated player leave the game and come back later without real waiting. A parsed
 * duration is added to a device clock that otherwise follows the runtime's unscaled time, and the
 * absence is wrapped in a pause and a resume. The runtime must outlive the clock, which reads it
 * on each call.
 */
#include "apps/sim/AwayIntervals.h"

#include <charconv>

#include "platform/Platform.h"

namespace shoal::apps {

std::optional<std::chrono::seconds> ParseAwayDuration(std::string_view text) {
    // Each pass takes one number and its unit off the front and adds them up: "1h30m" gives 3600 +
    // 1800 = 5400 seconds. Units may come in any order or repeat.
    std::chrono::seconds total{0};
    while (!text.empty()) {
        std::int64_t count = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
        // A number at the very end has no unit, so "90" is refused before *end is read. The cap of
        // 100000 applies to each number and keeps the product with 86400 far inside 64 bits.
        if (error != std::errc() || end == text.data() + text.size() || count < 0 ||
            count > 100000) {
            return std::nullopt;
        }
        std::int64_t unit = 0;
        switch (*end) {
            case 'd':
                unit = 86400;
                break;
            case 'h':
                unit = 3600;
                break;
            case 'm':
                unit = 60;
                break;
            case 's':
                unit = 1;
                break;
            default:
                return std::nullopt;
        }
        total += std::chrono::seconds(count * unit);
        text.remove_prefix(static_cast<std::size_t>(end - text.data()) + 1);
    }
    // Catches both the empty text, which skips the loop, and sums of zero such as "0h".
    if (total <= std::chrono::seconds(0)) {
        return std::nullopt;
    }
    return total;
}

SimDeviceClock::SimDeviceClock(const engine::Runtime& runtime,
                               std::chrono::system_clock::time_point start)
    : runtime_(runtime), start_(start) {
    platform::Platform::InstallDeviceClock(this);
}

SimDeviceClock::~SimDeviceClock() {
    platform::Platform::InstallDeviceClock(nullptr);
}

std::chrono::system_clock::time_point SimDeviceClock::Now() const {
    const auto played = std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(runtime_.time().unscaledTime));
    return start_ + played + away_;
}

std::vector<double> SessionEnds(double seconds, std::size_t absences) {
    std::vector<double> ends;
    for (std::size_t i = 1; i <= absences; ++i) {
        // Dividing by absences + 1 leaves a last session after the final absence: 3600 seconds
        // with 2 absences gives 1200 and 2400. No absences give an empty list.
        ends.push_back(seconds * static_cast<double>(i) / static_cast<double>(absences + 1));
    }
    return ends;
}

void StayAway(engine::Runtime& runtime, SimDeviceClock& clock, std::chrono::seconds duration) {
    // The clock moves between the two calls, so a reading taken on pausing shows the time before
    // the absence and one taken on resuming the time after it.
    runtime.SetPaused(true);
    clock.Away(duration);
    runtime.SetPaused(false);
}

}  // namespace shoal::apps

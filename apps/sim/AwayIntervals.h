#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Runtime.h"
#include "platform/IDeviceClock.h"

namespace shoal::apps {

// A length of time as the command line gives it: whole numbers with a unit each, "8h", "90m",
// "45s", "2d", "1h30m". None for anything else, and for no time at all.
std::optional<std::chrono::seconds> ParseAwayDuration(std::string_view text);

// The device clock of a simulated player, installed as the platform's for its lifetime: a start
// moment moved on by the runtime's real time and by every absence.
class SimDeviceClock final : public platform::IDeviceClock {
  public:
    SimDeviceClock(const engine::Runtime& runtime, std::chrono::system_clock::time_point start);
    ~SimDeviceClock() override;
    SimDeviceClock(const SimDeviceClock&) = delete;
    SimDeviceClock& operator=(const SimDeviceClock&) = delete;
    std::chrono::system_clock::time_point Now() const override;
    void Away(std::chrono::seconds duration) { away_ += duration; }

  private:
    const engine::Runtime& runtime_;
    std::chrono::system_clock::time_point start_;
    std::chrono::seconds away_{0};
};

// The moments of game time (seconds) at which each of `absences` falls when `seconds` of play
// are cut into equal sessions, one more than the absences.
std::vector<double> SessionEnds(double seconds, std::size_t absences);

// Sends the game to the background, lets the clock move on by `duration` and brings it back.
void StayAway(engine::Runtime& runtime, SimDeviceClock& clock, std::chrono::seconds duration);

}  // namespace shoal::apps

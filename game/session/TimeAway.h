#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace shoal::game {

// What a player earns for the time the game was closed: the opened regions' saved incomes over
// the time away, at a share (`rate`) and up to a cap, from the last-played time stamp.
struct TimeAwayRules {
    double minimumSeconds = 60.0;
    double capSeconds = 8.0 * 3600.0;
    double rate = 0.5;
};

struct TimeAwayPay {
    double seconds = 0.0;
    double money = 0.0;
    // Why nothing is paid; empty when money is paid.
    std::string refusal;
};

using WallClock = std::chrono::system_clock;

// The stamp as OpenRegionIncomer writes it ("2024-01-31 18:05:09Z"); none when damaged.
std::optional<WallClock::time_point> ParseSortableStamp(std::string_view stamp);
// The universal sortable form of a moment, as the last-played stamp is written.
std::string FormatSortableStamp(WallClock::time_point moment);

// What the panel says of the time away: how long, and how much of it earned where the cap
// applied ("You were away 3 h; your lakes earned for 2 h"); 0 seconds when not known.
std::string AwayText(double awaySeconds, double paidSeconds);
// A time away in the largest units that say it plainly: "45 min", "3 h 20 min", "3 days".
std::string DurationText(double seconds);

// `serverNow`, when the backend told its time, bounds the time away: a device clock set forward
// earns no more than the server saw pass.
TimeAwayPay PayForTimeAway(std::string_view stamp, WallClock::time_point now,
                           std::optional<WallClock::time_point> serverNow, double incomePerSecond,
                           const TimeAwayRules& rules);

}  // namespace shoal::game

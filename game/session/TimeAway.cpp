/*
 * Turns a last-played stamp into pay and into words. PayForTimeAway parses the stamp, measures
 * from it to the device's time, or to the server's if that is earlier, and multiplies the capped
 * seconds by income and rate; a refusal comes with zero money. No function here keeps state or
 * reads a clock, so the caller passes the moments in. FormatSortableStamp writes the form that
 * ParseSortableStamp reads back.
 */
#include "game/session/TimeAway.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>

namespace shoal::game {
namespace {

bool Digits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    if (at + count > text.size()) {
        return false;
    }
    const char* begin = text.data() + at;
    auto [end, error] = std::from_chars(begin, begin + count, value);
    // from_chars stops at the first character it cannot use, so the end check is what rejects a
    // field such as "1a".
    return error == std::errc() && end == begin + count;
}

}  // namespace

std::optional<WallClock::time_point> ParseSortableStamp(std::string_view stamp) {
    // yyyy-MM-dd HH:mm:ssZ
    if (stamp.size() != 20 || stamp[4] != '-' || stamp[7] != '-' || stamp[10] != ' ' ||
        stamp[13] != ':' || stamp[16] != ':' || stamp[19] != 'Z') {
        return std::nullopt;
    }
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!Digits(stamp, 0, 4, year) || !Digits(stamp, 5, 2, month) || !Digits(stamp, 8, 2, day) ||
        !Digits(stamp, 11, 2, hour) || !Digits(stamp, 14, 2, minute) ||
        !Digits(stamp, 17, 2, second)) {
        return std::nullopt;
    }
    using namespace std::chrono;
    const year_month_day date{std::chrono::year(year),
                              std::chrono::month(static_cast<unsigned>(month)),
                              std::chrono::day(static_cast<unsigned>(day))};
    // ok() knows month lengths and leap years, so 2023-02-29 is refused here although each field
    // parsed.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    return time_point_cast<WallClock::duration>(sys_days(date) + hours(hour) + minutes(minute) +
                                                seconds(second));
}

TimeAwayPay PayForTimeAway(std::string_view stamp, WallClock::time_point now,
                           std::optional<WallClock::time_point> serverNow, double incomePerSecond,
                           const TimeAwayRules& rules) {
    TimeAwayPay pay;
    const auto last = ParseSortableStamp(stamp);
    if (!last) {
        pay.refusal = stamp.empty()
                          ? "no last-played time stamp"
                          : "the last-played time stamp is damaged: \"" + std::string(stamp) + "\"";
        return pay;
    }
    if (now < *last) {
        // A server time at or past the stamp shows that the stamp is plausible, so the device
        // clock gets the blame; otherwise the stamp does.
        pay.refusal = serverNow && *last <= *serverNow
                          ? "the device clock was moved backwards"
                          : "the last-played time stamp lies in the future";
        return pay;
    }
    WallClock::time_point until = now;
    if (serverNow) {
        // The inner max keeps a server time before the stamp from giving a negative span; the
        // outer min lets the server only shorten it. Stamp 10:00, device 18:00 and server 12:00
        // leave 2 h.
        until = std::min(until, std::max(*serverNow, *last));
    }
    pay.seconds = std::chrono::duration<double>(until - *last).count();
    if (pay.seconds < rules.minimumSeconds) {
        pay.refusal = "away for less than the minimum";
        return pay;
    }
    const double paid = std::min(pay.seconds, rules.capSeconds);
    // With the default rules, 10 per second over 7200 s pays 10 * 7200 * 0.5 = 36000. pay.seconds
    // stays uncapped, so a caller that wants the paid time must apply the cap itself.
    pay.money = std::max(0.0, incomePerSecond) * paid * std::clamp(rules.rate, 0.0, 1.0);
    if (pay.money <= 0.0) {
        pay.refusal = "the opened regions earn nothing";
    }
    return pay;
}

std::string DurationText(double seconds) {
    constexpr long Minute = 60;
    constexpr long Hour = 60 * Minute;
    constexpr long Day = 24 * Hour;
    const long whole = std::lround(std::max(0.0, seconds));
    if (whole < Hour) {
        // Anything under a minute still reads "1 min", and so does 119 s, as the division
        // truncates.
        return std::to_string(std::max(1L, whole / Minute)) + " min";
    }
    if (whole < 2 * Day) {
        const long hours = whole / Hour;
        const long minutes = whole % Hour / Minute;
        // Past ten hours the minutes say nothing a player cares about.
        return std::to_string(hours) + " h" +
               (minutes > 0 && hours < 10 ? " " + std::to_string(minutes) + " min" : "");
    }
    // From 48 h on, part days are dropped: 71 h reads "2 days".
    return std::to_string(whole / Day) + " days";
}

std::string AwayText(double awaySeconds, double paidSeconds) {
    if (awaySeconds <= 0.0) {
        return "While you were away your lakes earned";
    }
    std::string text = "You were away " + DurationText(awaySeconds) + "; your lakes earned";
    // Said only where the cap cut the pay, and then as a whole unit a player reads at a glance.
    if (paidSeconds + 1.0 < awaySeconds) {
        text += " for " + DurationText(paidSeconds);
    }
    return text;
}

std::string FormatSortableStamp(WallClock::time_point moment) {
    const std::time_t at = WallClock::to_time_t(moment);
    std::tm utc{};
    gmtime_r(&at, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%SZ", &utc);
    return text;
}

}  // namespace shoal::game

/*
 * Draws how far a run has come as a single terminal line. Update and Finish both format through
 * Line and overwrite the previous text with a carriage return; Update limits itself by wall-clock
 * time, while Finish draws regardless and adds the newline. Both do nothing when the bar is not
 * interactive.
 */
#include "apps/sim/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace shoal::apps {
namespace {

constexpr int BarWidth = 30;
constexpr auto RedrawInterval = std::chrono::milliseconds(100);

// Drops the fraction and takes negative times as 0; minutes run on past the hour, so 125.9 gives
// 2:05 and 3600 gives 60:00.
std::string Clock(double seconds) {
    const auto whole = static_cast<long>(std::max(0.0, seconds));
    return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

}  // namespace

std::string ProgressBar::Line(double seconds, double totalSeconds, const std::string& status) {
    // A run of no length counts as complete, which also avoids dividing by zero.
    const double fraction = totalSeconds > 0.0 ? std::clamp(seconds / totalSeconds, 0.0, 1.0) : 1.0;
    // Rounded down, so the last cell fills only at the very end: 99% of 30 cells is 29.7, drawn as
    // 29.
    const int filled = static_cast<int>(std::floor(fraction * BarWidth));
    return fmt::format("[{}{}] {:3.0f}%  {} of {}  {}", std::string(filled, '#'),
                       std::string(BarWidth - filled, '-'), fraction * 100.0, Clock(seconds),
                       Clock(totalSeconds), status);
}

void ProgressBar::Update(double seconds, const std::function<std::string()>& status) {
    if (!interactive_) {
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    // Returns before status() is called, so a skipped frame doesn't pay for building the text.
    if (now - lastDrawn_ < RedrawInterval) {
        return;
    }
    lastDrawn_ = now;
    // Cleared to the end of the line, as the status may have shortened.
    out_ << '\r' << Line(seconds, total_, status()) << "\033[K" << std::flush;
}

void ProgressBar::Finish(double seconds, const std::string& status) {
    if (!interactive_) {
        return;
    }
    out_ << '\r' << Line(seconds, total_, status) << "\033[K\n" << std::flush;
}

}  // namespace shoal::apps

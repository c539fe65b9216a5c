#pragma once

#include <chrono>
#include <functional>
#include <ostream>
#include <string>

namespace shoal::apps {

// A one-line progress bar on a terminal, redrawn in place at most ten times a second:
// "[#####-----]  50%  30:00 of 60:00  Lake2  wallet 12.3k". Off a terminal it draws nothing,
// so logs and pipes stay clean.
class ProgressBar {
  public:
    ProgressBar(std::ostream& out, bool interactive, double totalSeconds)
        : out_(out), interactive_(interactive), total_(totalSeconds) {}

    // `status` is asked for only when the line is drawn.
    void Update(double seconds, const std::function<std::string()>& status);
    // Draws the last state and ends the line.
    void Finish(double seconds, const std::string& status);

    // The line for a moment of the run (no carriage return).
    static std::string Line(double seconds, double totalSeconds, const std::string& status);

  private:
    std::ostream& out_;
    bool interactive_;
    double total_;
    std::chrono::steady_clock::time_point lastDrawn_{};
};

}  // namespace shoal::apps

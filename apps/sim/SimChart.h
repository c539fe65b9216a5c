#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace shoal::engine {
class Runtime;
}  // namespace shoal::engine

namespace shoal::apps {

// The state of a simulated session at one moment of game time.
struct ChartSample {
    double seconds = 0.0;
    double money = 0.0;
    // Of the region played and the other opened regions together, per second.
    double income = 0.0;
    // On the lanes of the region played.
    int boats = 0;
    std::string region;
};

// An SVG picture of a simulated session over game time: the wallet and the income per second
// (both on log scales, where the economy's growth reads as lines), the boats on the lanes and
// the region played, one panel each above a shared time axis.
class SimChart {
  public:
    static constexpr int MostSamples = 480;

    // A chart of a run of `totalSeconds` of game time, sampled evenly across it.
    explicit SimChart(double totalSeconds);

    // Takes a sample of the game when one is due.
    void Sample(engine::Runtime& runtime);
    // The game as it stands: wallet, income of all opened regions, boats of the region played.
    static ChartSample Now(engine::Runtime& runtime);

    void Add(ChartSample sample) { samples_.push_back(std::move(sample)); }
    const std::vector<ChartSample>& samples() const { return samples_; }

    // `title` names the run (seed, length); it is escaped for the SVG.
    void WriteSvg(std::ostream& out, const std::string& title) const;

  private:
    double interval_;
    double nextSample_ = 0.0;
    std::vector<ChartSample> samples_;
};

}  // namespace shoal::apps

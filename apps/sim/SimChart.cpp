/*
 * Samples a running session at intervals of game time and draws the samples as an SVG. Sample
 * stores what Now reads from the game, and WriteSvg later lays out two log panels, a step panel, a
 * band of regions and a time axis from top to bottom. Plot does the drawing: it maps game time to
 * x in one place, so all panels line up, and writes straight to the stream, so call order is the
 * order of elements in the file.
 */
#include "apps/sim/SimChart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include <fmt/format.h>
#include <fmt/ostream.h>

#include "apps/sim/SimRecorder.h"
#include "engine/core/MarkupText.h"
#include "engine/core/Runtime.h"
#include "game/session/Level.h"
#include "game/session/Money.h"
#include "game/session/MoneyDisplayHandler.h"

namespace shoal::apps {
namespace {

constexpr double Width = 960.0;
constexpr double Left = 90.0;
constexpr double Right = 24.0;
constexpr double Top = 56.0;
constexpr double PanelHeight = 140.0;
constexpr double PanelGap = 34.0;
constexpr double RegionBandHeight = 40.0;
constexpr double AxisSpace = 44.0;
// 960 - 90 - 24 leaves 846 units between the margins.
constexpr double PlotWidth = Width - Left - Right;

constexpr std::array<const char*, 6> RegionColours{"#8ecae6", "#a7c957", "#f4a261",
                                                   "#cdb4db", "#ffd166", "#90be6d"};

// Whole minutes (or seconds, for short runs) along the time axis.
std::string TimeLabel(double seconds, bool inSeconds) {
    return inSeconds ? fmt::format("{:.0f} s", seconds) : fmt::format("{:.0f} min", seconds / 60.0);
}

// Rounds the step up to 1, 2, 5 or 10 times a power of ten, so there are no more than about
// `wanted` steps. A span of 850 in 4 gives 212.5, a power of 100 and a step of 500. The span must
// be above 0 for the logarithm; callers pass at least 1.
double NiceStep(double span, int wanted) {
    const double raw = span / std::max(1, wanted);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (factor * power >= raw) {
            return factor * power;
        }
    }
    // Reached only if rounding leaves even ten times the power a hair below raw.
    return 10.0 * power;
}

class Plot {
  public:
    // At least one second, as X divides by it and NiceStep takes its logarithm.
    Plot(std::ostream& out, double endSeconds) : out_(out), end_(std::max(endSeconds, 1.0)) {}

    // Time 0 falls on the left margin, 90, and the end of the run on 936.
    double X(double seconds) const { return Left + PlotWidth * seconds / end_; }

    // A panel with a log scale over powers of ten covering `values`.
    void LogPanel(double top, const std::string& name, const std::string& colour,
                  const std::vector<ChartSample>& samples,
                  const std::function<double(const ChartSample&)>& value) {
        // Starting at 1 keeps the logarithm at 0 or above when all values are small or there are
        // no samples.
        double highest = 1.0;
        for (const ChartSample& sample : samples) {
            highest = std::max(highest, value(sample));
        }
        // Rounded up to whole decades so the highest value fits: 25000 has a logarithm of about
        // 4.4, giving 5 decades of 28 units each. The minimum of 1 keeps the division in y from
        // being by zero.
        const int decades = std::max(1, static_cast<int>(std::ceil(std::log10(highest))));
        auto y = [&](double v) {
            // Values below 1, an empty wallet among them, sit on the bottom line, since zero has
            // no logarithm. With 5 decades, 100 lies 56 units above it.
            const double l = std::log10(std::max(v, 1.0));
            return top + PanelHeight - PanelHeight * l / decades;
        };
        Frame(top, name);
        for (int d = 0; d <= decades; ++d) {
            const double at = y(std::pow(10.0, d));
            Grid(at, game::MoneyDisplayHandler::CastMoney(static_cast<float>(std::pow(10.0, d))));
        }
        Line(
            samples, colour, [&](const ChartSample& s) { return y(value(s)); }, false);
    }

    // A panel with a linear scale from 0, drawn as steps (counts change at moments).
    void StepPanel(double top, const std::string& name, const std::string& colour,
                   const std::vector<ChartSample>& samples,
                   const std::function<double(const ChartSample&)>& value) {
        double highest = 1.0;
        for (const ChartSample& sample : samples) {
            highest = std::max(highest, value(sample));
        }
        // Counts are whole, so grid lines are at least 1 apart. A highest count of 7 gives a step
        // of 2 and a top of 8, which puts lines at 0, 2, 4, 6 and 8.
        const double step = std::max(1.0, NiceStep(highest, 4));
        const double scaleTop = std::ceil(highest / step) * step;
        auto y = [&](double v) { return top + PanelHeight - PanelHeight * v / scaleTop; };
        Frame(top, name);
        // The small allowance keeps the top line if adding up the steps overshoots it by a
        // rounding error.
        for (double v = 0.0; v <= scaleTop + 1e-9; v += step) {
            Grid(y(v), fmt::format("{:.0f}", v));
        }
        Line(
            samples, colour, [&](const ChartSample& s) { return y(value(s)); }, true);
    }

    // The regions played, as coloured spans with their names.
    void RegionBand(double top, const std::vector<ChartSample>& samples) {
        fmt::print(out_, "<text x=\"{:.1f}\" y=\"{:.1f}\" class=\"name\">region played</text>\n",
                   Left, top - 8.0);
        std::vector<std::string> seen;
        std::size_t start = 0;
        // Runs one past the last sample so that the final span is closed and drawn too; with no
        // samples the loop is not entered.
        for (std::size_t i = 1; i <= samples.size(); ++i) {
            if (i < samples.size() && samples[i].region == samples[start].region) {
                continue;
            }
            const std::string& region = samples[start].region;
            auto known = std::find(seen.begin(), seen.end(), region);
            // The colour is the region's place in order of first appearance, so a region returned
            // to gets its earlier colour back. It is taken before push_back, which may invalidate
            // the iterator.
            const std::size_t colour = static_cast<std::size_t>(known - seen.begin());
            if (known == seen.end()) {
                seen.push_back(region);
            }
            const double x0 = X(samples[start].seconds);
            // A span reaches to the first sample of the next region, leaving no gap; the last one
            // stops at its own last sample.
            const double x1 =
                i < samples.size() ? X(samples[i].seconds) : X(samples.back().seconds);
            fmt::print(out_,
                       "<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" "
                       "fill=\"{}\"/>\n",
                       x0, top, std::max(x1 - x0, 1.0), RegionBandHeight,
                       RegionColours[colour % RegionColours.size()]);
            // Narrower spans have no room for the name; they still get a rectangle at least one
            // unit wide.
            if (x1 - x0 > 40.0) {
                fmt::print(out_, "<text x=\"{:.1f}\" y=\"{:.1f}\" class=\"band\">{}</text>\n",
                           x0 + 6.0, top + RegionBandHeight * 0.65, engine::EscapeMarkup(region));
            }
            start = i;
        }
        fmt::print(out_,
                   "<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" "
                   "class=\"frame\"/>\n",
                   Left, top, PlotWidth, RegionBandHeight);
    }

    void TimeAxis(double y) {
        const bool inSeconds = end_ < 180.0;
        // For a run of an hour, 60 minutes in 8 makes 7.5, rounded up to a tick every 10 minutes.
        // The step is chosen in minutes and then turned back into seconds, as X expects.
        const double step = inSeconds ? NiceStep(end_, 8) : 60.0 * NiceStep(end_ / 60.0, 8);
        for (double t = 0.0; t <= end_ + 1e-6; t += step) {
            fmt::print(out_,
                       "<line x1=\"{0:.1f}\" y1=\"{1:.1f}\" x2=\"{0:.1f}\" y2=\"{2:.1f}\" "
                       "class=\"tick\"/>\n<text x=\"{0:.1f}\" y=\"{3:.1f}\" "
                       "class=\"axis\" text-anchor=\"middle\">{4}</text>\n",
                       X(t), y, y + 5.0, y + 20.0, TimeLabel(t, inSeconds));
        }
        fmt::print(out_,
                   "<text x=\"{:.1f}\" y=\"{:.1f}\" class=\"axis\" text-anchor=\"middle\">game "
                   "time</text>\n",
                   Left + PlotWidth / 2.0, y + 38.0);
    }

  private:
    void Frame(double top, const std::string& name) {
        fmt::print(out_, "<text x=\"{:.1f}\" y=\"{:.1f}\" class=\"name\">{}</text>\n", Left,
                   top - 8.0, engine::EscapeMarkup(name));
        fmt::print(out_,
                   "<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" "
                   "class=\"frame\"/>\n",
                   Left, top, PlotWidth, PanelHeight);
    }

    // The label ends 8 units left of the plot and is lowered by 4 to centre it roughly on its
    // line.
    void Grid(double y, const std::string& label) {
        fmt::print(out_,
                   "<line x1=\"{0:.1f}\" y1=\"{2:.1f}\" x2=\"{1:.1f}\" y2=\"{2:.1f}\" "
                   "class=\"grid\"/>\n<text x=\"{3:.1f}\" y=\"{4:.1f}\" class=\"axis\" "
                   "text-anchor=\"end\">{5}</text>\n",
                   Left, Left + PlotWidth, y, Left - 8.0, y + 4.0, engine::EscapeMarkup(label));
    }

    void Line(const std::vector<ChartSample>& samples, const std::string& colour,
              const std::function<double(const ChartSample&)>& y, bool steps) {
        if (samples.empty()) {
            return;
        }
        fmt::print(out_, "<polyline fill=\"none\" stroke=\"{}\" stroke-width=\"2\" points=\"",
                   colour);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            if (steps && i > 0) {
                // An extra point at the new time with the old value makes the line run level and
                // then jump. Going from 2 boats to 3 at 120 s draws (120, 2) before (120, 3).
                fmt::print(out_, "{:.1f},{:.1f} ", X(samples[i].seconds), y(samples[i - 1]));
            }
            fmt::print(out_, "{:.1f},{:.1f} ", X(samples[i].seconds), y(samples[i]));
        }
        fmt::print(out_, "\"/>\n");
    }

    std::ostream& out_;
    double end_;
};

std::string AtEnd(const std::vector<ChartSample>& samples,
                  const std::function<double(const ChartSample&)>& value) {
    // Without samples the panel's name stands alone.
    if (samples.empty()) {
        return {};
    }
    return ", at the end " +
           game::MoneyDisplayHandler::CastMoney(static_cast<float>(value(samples.back())));
}

}  // namespace

// Spreads the samples over the run, but no closer than a second: an hour gives one every 7.5 s,
// five minutes one every second.
SimChart::SimChart(double totalSeconds) : interval_(std::max(1.0, totalSeconds / MostSamples)) {}

void SimChart::Sample(engine::Runtime& runtime) {
    // Before the first region opens there is nothing to draw.
    if (runtime.time().time < nextSample_ ||
        runtime.scenes().activeScene().buildIndex < game::Level::FirstLevelBuildIndex) {
        return;
    }
    Add(Now(runtime));
    // Counted from the time the sample was really taken, so a late frame shifts the schedule and
    // no missed samples are made up. With 7.5 s between them, a sample at 7.52 makes the next due
    // at 15.02.
    nextSample_ = samples_.back().seconds + interval_;
}

ChartSample SimChart::Now(engine::Runtime& runtime) {
    ChartSample sample;
    sample.seconds = runtime.time().time;
    sample.money = game::Money::Value();
    sample.region = game::Level::GetCurrentLevelName();
    // Sums the income of all opened regions, whereas the boats below are those of the current
    // region alone.
    for (const std::string& region : game::Level::GetNameOpenLevel()) {
        sample.income += game::Level::GetIncomeByName(region);
    }
    // The counts come from the saved preferences, so a region with no saved lanes shows 0 boats.
    for (int boats : RegionStanding::Read(sample.region).boatsPerLane) {
        sample.boats += boats;
    }
    return sample;
}

void SimChart::WriteSvg(std::ostream& out, const std::string& title) const {
    // The axis ends at the last sample rather than at the planned length, so a run cut short still
    // fills the width.
    const double end = samples_.empty() ? 0.0 : samples_.back().seconds;
    // Matches the way top advances below: 56 + 3 * 174 + 40 + 44 = 662. A further panel needs its
    // share added here or the axis falls outside the picture.
    const double height = Top + 3.0 * (PanelHeight + PanelGap) + RegionBandHeight + AxisSpace;
    fmt::print(out,
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0:.0f}\" height=\"{1:.0f}\" "
               "viewBox=\"0 0 {0:.0f} {1:.0f}\" font-family=\"DejaVu Sans, sans-serif\">\n",
               Width, height);
    // Plot's elements refer to these class names, so renaming one means changing both places.
    out << "<style>.frame{fill:none;stroke:#555}.grid{stroke:#ddd}.tick{stroke:#555}"
           ".axis{font-size:11px;fill:#444}.name{font-size:13px;font-weight:bold;fill:#222}"
           ".band{font-size:12px;fill:#222}.title{font-size:17px;font-weight:bold}</style>\n";
    out << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    fmt::print(out, "<text x=\"{:.1f}\" y=\"28\" class=\"title\">{}</text>\n", Left,
               engine::EscapeMarkup(title));

    // Each panel names what it ends at, so the picture reads without the numbers behind it.
    const std::string moneyAtEnd = AtEnd(samples_, [](const ChartSample& s) { return s.money; });
    const std::string incomeAtEnd = AtEnd(samples_, [](const ChartSample& s) { return s.income; });
    const std::string boatsAtEnd =
        AtEnd(samples_, [](const ChartSample& s) { return static_cast<double>(s.boats); });
    Plot plot(out, end);
    double top = Top;
    plot.LogPanel(top, "wallet" + moneyAtEnd, "#1d6fb8", samples_,
                  [](const ChartSample& s) { return s.money; });
    top += PanelHeight + PanelGap;
    plot.LogPanel(top, "income per second of all opened regions" + incomeAtEnd, "#2a9d4b", samples_,
                  [](const ChartSample& s) { return s.income; });
    top += PanelHeight + PanelGap;
    plot.StepPanel(top, "boats on the lanes of the region played" + boatsAtEnd, "#c8553d", samples_,
                   [](const ChartSample& s) { return static_cast<double>(s.boats); });
    top += PanelHeight + PanelGap;
    plot.RegionBand(top, samples_);
    plot.TimeAxis(top + RegionBandHeight);
    out << "</svg>\n";
}

}  // namespace shoal::apps

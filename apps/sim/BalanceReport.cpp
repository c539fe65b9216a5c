/*
 * Condenses the runs of many seeds into a Markdown report and an SVG chart. Both gather one value
 * per run, sort them and show the percentiles, so a figure describes the seeds and not a single
 * game. Events that did not happen enter as infinity, which sorts behind all real times and prints
 * as a dash. The Markdown covers the lakes, income, ads and pauses between purchases; the chart
 * follows wallet, income and region minute by minute.
 */
#include "apps/sim/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include <fmt/format.h>
#include <fmt/ostream.h>

namespace shoal::apps {
namespace {

constexpr double Never = std::numeric_limits<double>::infinity();

// 1:05:09 or 4:09, a game time; "-" for never.
std::string Clock(double seconds) {
    if (!std::isfinite(seconds)) {
        return "-";
    }
    // Rounded before it is split, so 59.6 seconds becomes 1:00 and not 0:60.
    const long whole = std::lround(seconds);
    return whole >= 3600 ? fmt::format("{}:{:02}:{:02}", whole / 3600, whole / 60 % 60, whole % 60)
                         : fmt::format("{}:{:02}", whole / 60, whole % 60);
}

// 1,234,567 or 12.3k-like figures would hide digits a designer compares: whole, grouped numbers.
std::string Grouped(double value) {
    if (!std::isfinite(value)) {
        return "-";
    }
    std::string text = fmt::format("{:.0f}", value);
    // Commas go in from the right, so the positions still to come do not shift: 1234567 gets one
    // at 4, then at 1. The bound of 1 for negative numbers prevents a comma straight after the
    // minus sign, as in -123,456.
    for (int at = static_cast<int>(text.size()) - 3; at > (text[0] == '-' ? 1 : 0); at -= 3) {
        text.insert(static_cast<std::size_t>(at), ",");
    }
    return text;
}

std::string Row(const std::string& name, const Spread& spread,
                const std::function<std::string(double)>& format) {
    return fmt::format("| {} | {} | {} | {} | {} | {} |\n", name, format(spread.min),
                       format(spread.p10), format(spread.median), format(spread.p90),
                       format(spread.max));
}

}  // namespace

// Expects ascending, non-empty values; size() - 1 would wrap around on an empty vector. The rank
// may fall between two values: with five of them, 0.1 gives rank 0.4, the first plus 40% of the
// step to the second.
double Spread::Percentile(const std::vector<double>& sorted, double fraction) {
    const double rank = fraction * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(rank));
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    // Interpolating with infinity would give infinity or NaN, so a rank beyond the last finite
    // value counts as never. For 10, 20 and never, the median has rank 1 exactly and stays 20,
    // while p90 at rank 1.8 is never.
    if (!std::isfinite(sorted[above]) || below == above) {
        return rank - static_cast<double>(below) > 0.0 ? sorted[above] : sorted[below];
    }
    return sorted[below] + (sorted[above] - sorted[below]) * (rank - static_cast<double>(below));
}

// Takes its own copy to sort. An empty sample has no spread, so callers that dereference the
// result must pass at least one value.
std::optional<Spread> Spread::Of(std::vector<double> values) {
    if (values.empty()) {
        return std::nullopt;
    }
    std::sort(values.begin(), values.end());
    return Spread{values.front(), Percentile(values, 0.1), Percentile(values, 0.5),
                  Percentile(values, 0.9), values.back()};
}

// Collects the lakes over all runs, so one that only some seeds reached still gets a row. From
// here on runs_ is read, as the parameter has been moved from.
BalanceReport::BalanceReport(std::vector<BalanceRun> runs) : runs_(std::move(runs)) {
    for (const BalanceRun& run : runs_) {
        seconds_ = std::max(seconds_, run.seconds);
        for (const auto& [lake, at] : run.lakesOpened) {
            if (std::find(lakes_.begin(), lakes_.end(), lake) == lakes_.end()) {
                lakes_.push_back(lake);
            }
        }
    }
    std::sort(lakes_.begin(), lakes_.end());
}

// The last purchase counts as the end of the content only if at least QuietEndSeconds of the run
// follow it; otherwise the run may simply have stopped too early to tell. A run without purchases
// is measured from 0. Purchases must be in time order, since back() is taken as the latest.
std::optional<double> BalanceReport::ContentEnd(const BalanceRun& run) {
    const double last = run.purchases.empty() ? 0.0 : run.purchases.back();
    if (run.seconds - last < QuietEndSeconds) {
        return std::nullopt;
    }
    return last;
}

double BalanceReport::LongestWithoutPurchase(const BalanceRun& run) {
    // If the content ended, the quiet tail after the last purchase is left out; otherwise the
    // stretch up to the end of the run counts too.
    const double end = ContentEnd(run).value_or(run.seconds);
    // From the moment there is a lake to play in; the start-up before it is no shop's doing.
    double previous = run.lakesOpened.empty() ? 0.0 : run.lakesOpened.front().second;
    double longest = 0.0;
    for (double at : run.purchases) {
        // Purchases before the first lake opened are passed over. With the lake at 10 and
        // purchases at 5, 40 and 100, the gaps are 30 and 60.
        if (at < previous) {
            continue;
        }
        longest = std::max(longest, at - previous);
        previous = at;
    }
    // If all purchases came before the first lake, end - previous can be negative; longest, at
    // least 0, then wins.
    return std::max(longest, end - previous);
}

void BalanceReport::WriteMarkdown(std::ostream& out, const std::string& chartName) const {
    // Rounds to whole minutes first, so a run of 28799.6 seconds is reported as 8 h.
    const double hours = std::round(seconds_ / 60.0) / 60.0;
    fmt::print(out,
               "# Balance over {0} seeds\n\nWritten by `./shoal balance`: {0} seeds of {1:g} h "
               "of game time each, played by the sensible autoplayer. Times are game time "
               "(h:mm:ss or m:ss); - is never within the run.\n\n",
               runs_.size(), hours);
    out << "| lake opens | min | p10 | median | p90 | max |\n|---|---|---|---|---|---|\n";
    for (const std::string& lake : lakes_) {
        std::vector<double> opened;
        for (const BalanceRun& run : runs_) {
            const auto found = std::find_if(run.lakesOpened.begin(), run.lakesOpened.end(),
                                            [&](const auto& entry) { return entry.first == lake; });
            // A seed that did not reach the lake still takes part, as never. The percentiles
            // therefore cover all seeds, and the slow ones show as a dash on the right.
            opened.push_back(found == run.lakesOpened.end() ? Never : found->second);
        }
        out << Row(lake, *Spread::Of(opened), Clock);
    }

    out << "\n| income per minute at | min | p10 | median | p90 | max |\n"
           "|---|---|---|---|---|---|\n";
    for (int minute : {1, 5, 10, 15, 30, 45, 60, 90, 120, 180, 240, 360, 480}) {
        std::vector<double> income;
        for (const BalanceRun& run : runs_) {
            // The row of the run's very last minute may be missing: its last row stands in.
            const auto row =
                std::min<std::size_t>(static_cast<std::size_t>(minute), run.minutes.size());
            // One missing row is tolerated, more are not: with 59 rows, minute 60 reads the 59th,
            // but minute 90 is skipped. The test on row keeps a run without rows from reading
            // index -1.
            if (row > 0 && static_cast<std::size_t>(minute) <= run.minutes.size() + 1) {
                income.push_back(run.minutes[row - 1].incomePerMinute);
            }
        }
        // A line appears only if every run supplied a value, so lines for different minutes
        // compare the same seeds.
        if (income.size() == runs_.size() && !income.empty()) {
            out << Row(Clock(minute * 60.0), *Spread::Of(income), Grouped);
        }
    }

    out << "\n| per seed | min | p10 | median | p90 | max |\n|---|---|---|---|---|---|\n";
    // The pointer to member lets one function serve the three ad counters. Each count is divided
    // by its own run's length, so 12 ads in 7200 seconds make 6 per hour. It needs at least one
    // run, and runs longer than zero.
    const auto perHour = [&](std::uint64_t BalanceRun::*count) {
        std::vector<double> values;
        for (const BalanceRun& run : runs_) {
            values.push_back(static_cast<double>(run.*count) / (run.seconds / 3600.0));
        }
        return *Spread::Of(values);
    };
    const auto tenths = [](double value) { return fmt::format("{:.1f}", value); };
    out << Row("ads asked per hour", perHour(&BalanceRun::adsAsked), tenths);
    out << Row("ads shown per hour", perHour(&BalanceRun::adsShown), tenths);
    out << Row("ads paid per hour", perHour(&BalanceRun::adsPaid), tenths);
    std::vector<double> longest, ends;
    int ended = 0;
    for (const BalanceRun& run : runs_) {
        longest.push_back(LongestWithoutPurchase(run));
        const std::optional<double> end = ContentEnd(run);
        // Unfinished runs enter as never, so the median is a time only if enough seeds reached the
        // end; ended counts those that did for the sentence below.
        ends.push_back(end.value_or(Never));
        ended += end ? 1 : 0;
    }
    out << Row("longest stretch without a purchase", *Spread::Of(longest), Clock);
    out << Row("content ends (nothing new bought or opened)", *Spread::Of(ends), Clock);
    fmt::print(out,
               "\nThe content ended within the run in {} of {} seeds: its last purchase or lake "
               "was followed by at least {:g} minutes without one.\n\n",
               ended, runs_.size(), QuietEndSeconds / 60.0);
    fmt::print(out, "![median and p10-p90 band of wallet, income and region]({})\n", chartName);
}

void BalanceReport::WriteSvg(std::ostream& out) const {
    constexpr double Width = 900.0, PanelHeight = 170.0, Left = 80.0, Right = 20.0, Top = 40.0,
                     Gap = 40.0;
    // The longest run sets the width of the time axis; shorter runs stop contributing where their
    // rows end.
    std::size_t minutes = 0;
    for (const BalanceRun& run : runs_) {
        minutes = std::max(minutes, run.minutes.size());
    }
    struct Panel {
        const char* title;
        std::function<double(const BalanceRun::Minute&)> value;
        bool logarithmic;
    };
    const Panel panels[] = {
        {"wallet", [](const BalanceRun::Minute& m) { return m.wallet; }, true},
        {"income per minute", [](const BalanceRun::Minute& m) { return m.incomePerMinute; }, true},
        {"region", [](const BalanceRun::Minute& m) { return static_cast<double>(m.region); },
         false},
    };
    // Room for three panels, each with its gap: 40 + 3 * 210 + 10 = 680. The 3 here, in the loop
    // and in the axis position must match the number of entries in panels.
    const double height = Top + 3 * (PanelHeight + Gap) + 10.0;
    fmt::print(out,
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0:.0f}\" height=\"{1:.0f}\" "
               "viewBox=\"0 0 {0:.0f} {1:.0f}\" font-family=\"sans-serif\" font-size=\"12\">\n"
               "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
               "<text x=\"{2:.0f}\" y=\"22\" font-size=\"15\">Balance over {3} seeds: median "
               "(line) and p10-p90 (band) per game minute</text>\n",
               Width, height, Left, runs_.size());
    const double plotWidth = Width - Left - Right;
    // Minute 0 lies on the left edge and the last minute on the right: of 60 minutes, 30 falls at
    // 80 + 400 = 480. The minimum of 1 avoids dividing by zero when no run has rows.
    const auto x = [&](std::size_t minute) {
        return Left + plotWidth * static_cast<double>(minute) /
                          static_cast<double>(std::max<std::size_t>(minutes, 1));
    };
    for (std::size_t p = 0; p < 3; ++p) {
        const Panel& panel = panels[p];
        const double top = Top + static_cast<double>(p) * (PanelHeight + Gap);
        std::vector<Spread> spreads;
        // Starting from the opposite infinities lets the first minute set both limits.
        double low = Never, high = -Never;
        for (std::size_t m = 0; m < minutes; ++m) {
            std::vector<double> values;
            for (const BalanceRun& run : runs_) {
                if (m < run.minutes.size()) {
                    const double v = panel.value(run.minutes[m]);
                    // Values below 1 are raised to 1, as the logarithm of zero is not finite. The
                    // percentiles are taken on the logarithms, so an interpolated median is a
                    // geometric one: 10 and 1000 give 100, not 505.
                    values.push_back(panel.logarithmic ? std::log10(std::max(v, 1.0)) : v);
                }
            }
            // Never empty here, because minutes is the length of the longest run and that run has
            // a row for each m.
            spreads.push_back(*Spread::Of(values));
            low = std::min(low, spreads.back().p10);
            high = std::max(high, spreads.back().p90);
        }
        if (spreads.empty()) {
            continue;
        }
        if (panel.logarithmic) {
            // Widened to whole powers of ten, at least one apart, so that y never divides by zero.
            // Values from 50 to 20000 give an axis from 10 to 100,000.
            low = std::floor(low);
            high = std::max(std::ceil(high), low + 1.0);
        } else {
            // The linear axis includes zero and spans at least 1, for the same division.
            low = std::min(low, 0.0);
            high = std::max(high, low + 1.0);
        }
        // SVG counts y downwards, so the share is turned round: low lies on the bottom edge of the
        // panel and high on the top.
        const auto y = [&](double v) {
            return top + PanelHeight * (1.0 - (v - low) / (high - low));
        };
        fmt::print(
            out,
            "<text x=\"{:.0f}\" y=\"{:.0f}\" font-weight=\"bold\">{}</text>\n"
            "<rect x=\"{:.0f}\" y=\"{:.0f}\" width=\"{:.0f}\" height=\"{:.0f}\" fill=\"none\" "
            "stroke=\"#999\"/>\n",
            Left, top - 6.0, panel.title, Left, top, plotWidth, PanelHeight);
        // The small margin keeps the top tick when the additions round slightly upwards. Linear
        // steps are whole numbers of at least 1: a range of 10 gives steps of 2.
        for (double tick = low; tick <= high + 1e-9;
             tick += panel.logarithmic ? 1.0 : std::max(1.0, std::floor((high - low) / 4.0))) {
            fmt::print(out, "<text x=\"{:.0f}\" y=\"{:.1f}\" text-anchor=\"end\">{}</text>\n",
                       Left - 6.0, y(tick) + 4.0,
                       panel.logarithmic ? Grouped(std::pow(10.0, tick)) : Grouped(tick));
        }
        std::string band = "M", line = "M";
        for (std::size_t m = 0; m < spreads.size(); ++m) {
            // Index m holds the figures of minute m + 1, the same offset the Markdown uses, so the
            // curves start one minute in from the left edge.
            band += fmt::format("{:.1f},{:.1f} L", x(m + 1), y(spreads[m].p90));
            line += fmt::format("{:.1f},{:.1f} L", x(m + 1), y(spreads[m].median));
        }
        // The band is a single outline: out along p90, back along p10 from right to left, closed
        // by the Z. Counting down inside the condition lets the unsigned index reach 0 without
        // wrapping.
        for (std::size_t m = spreads.size(); m-- > 0;) {
            band += fmt::format("{:.1f},{:.1f} L", x(m + 1), y(spreads[m].p10));
        }
        // Each point was written with " L" after it; the last two characters go, as no further
        // point follows.
        band.resize(band.size() - 2);
        line.resize(line.size() - 2);
        fmt::print(out,
                   "<path d=\"{} Z\" fill=\"#4a90d9\" fill-opacity=\"0.25\" stroke=\"none\"/>\n"
                   "<path d=\"{}\" fill=\"none\" stroke=\"#1f5fa8\" stroke-width=\"1.5\"/>\n",
                   band, line);
    }
    // Taking the last gap off again gives the bottom edge of the lowest panel, 630; the labels sit
    // 16 below it.
    const double axis = Top + 3 * (PanelHeight + Gap) - Gap + 16.0;
    // Runs of more than two hours get a label every 30 minutes instead of 10, so the times do not
    // run into each other.
    const std::size_t step = minutes > 120 ? 30 : 10;
    for (std::size_t m = 0; m <= minutes; m += step) {
        fmt::print(out, "<text x=\"{:.1f}\" y=\"{:.0f}\" text-anchor=\"middle\">{}</text>\n", x(m),
                   axis, Clock(static_cast<double>(m) * 60.0));
    }
    out << "</svg>\n";
}

}  // namespace shoal::apps

#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "apps/sim/BalanceRun.h"

namespace shoal::apps {

// The spread of one figure over the seeds.
struct Spread {
    double min = 0.0;
    double p10 = 0.0;
    double median = 0.0;
    double p90 = 0.0;
    double max = 0.0;

    // Percentiles interpolated between the nearest ranks; nothing of no values.
    static std::optional<Spread> Of(std::vector<double> values);
    static double Percentile(const std::vector<double>& sorted, double fraction);
};

// A report a game designer reads at a glance over many seeds of the same play: when each lake
// opens, the income per minute at checkpoints, ads per hour, the longest stretch without a
// purchase and when the content runs out, as Markdown tables, and an SVG of the median and the
// p10-p90 band of the wallet, the income and the region over time.
class BalanceReport {
  public:
    // No purchase in this last stretch of a run: its content ended at its last purchase.
    static constexpr double QuietEndSeconds = 30.0 * 60.0;

    explicit BalanceReport(std::vector<BalanceRun> runs);

    // The longest time between purchases from the start until the content ended (or the run did).
    static double LongestWithoutPurchase(const BalanceRun& run);
    // When the content ended: the last purchase, if the run then went on QuietEndSeconds without
    // one; nothing while the run was still buying.
    static std::optional<double> ContentEnd(const BalanceRun& run);

    // `chartName` is the SVG's file name, linked from the page.
    void WriteMarkdown(std::ostream& out, const std::string& chartName) const;
    void WriteSvg(std::ostream& out) const;

  private:
    std::vector<BalanceRun> runs_;
    std::vector<std::string> lakes_;
    double seconds_ = 0.0;
};

}  // namespace shoal::apps

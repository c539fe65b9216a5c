/*
 * Renders small hand-made runs to SVG text and progress lines to strings, then checks the text, so
 * no image or terminal is needed. The chart tests pass a chart through Svg and search the result
 * with Count and PointsX; most share the five samples of TwoRegions, whose values the expected
 * labels and point counts are derived from. The progress bar tests check the formatted line
 * itself, then what reaches the stream with drawing off and on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "apps/sim/ProgressBar.h"
#include "apps/sim/SimChart.h"

namespace shoal::apps {
namespace {

std::string Svg(const SimChart& chart, const std::string& title = "run") {
    std::ostringstream out;
    chart.WriteSvg(out, title);
    return out.str();
}

// Steps on by one character after each hit, so overlapping matches would count too.
int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// The x positions of the points of the n-th polyline.
std::vector<double> PointsX(const std::string& svg, int n) {
    // Hops from one points attribute to the next, so n counts from 0 in drawing order. With fewer
    // polylines than asked for the result is empty, which the callers' size checks catch.
    const std::string marker = "points=\"";
    std::size_t at = svg.find(marker);
    for (int i = 0; i < n && at != std::string::npos; ++i) {
        at = svg.find(marker, at + 1);
    }
    std::vector<double> xs;
    if (at == std::string::npos) {
        return xs;
    }
    const std::size_t begin = at + marker.size();
    std::istringstream points(svg.substr(begin, svg.find('"', begin) - begin));
    std::string point;
    while (points >> point) {
        // Each point is an "x,y" pair; only the part before the comma is parsed.
        xs.push_back(std::stod(point.substr(0, point.find(','))));
    }
    return xs;
}

// Samples of a 600 second run in time order. The number of boats differs between every two
// neighbours, and the region changes between 300 and 301 seconds, where the boats fall from 7 to
// 0.
SimChart TwoRegions() {
    SimChart chart(600.0);
    chart.Add({0.0, 40.0, 0.0, 0, "Lake1"});
    chart.Add({120.0, 900.0, 12.0, 3, "Lake1"});
    chart.Add({300.0, 25000.0, 140.0, 7, "Lake1"});
    chart.Add({301.0, 5000.0, 140.0, 0, "Lake2"});
    chart.Add({600.0, 80000.0, 900.0, 5, "Lake2"});
    return chart;
}

TEST(SimChartTest, DrawsTheWalletIncomeAndBoatsAsLinesAndTheRegionsAsNamedSpans) {
    const std::string svg = Svg(TwoRegions(), "seed 1 & friends");
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    EXPECT_NE(svg.find("seed 1 &amp; friends"), std::string::npos) << "the title is escaped";
    for (const char* panel :
         {"wallet", "income per second", "boats on the lanes", "region played"}) {
        EXPECT_NE(svg.find(panel), std::string::npos) << panel;
    }
    EXPECT_EQ(Count(svg, "<polyline"), 3);
    EXPECT_NE(svg.find(">Lake1<"), std::string::npos);
    EXPECT_NE(svg.find(">Lake2<"), std::string::npos);
    EXPECT_NE(svg.find(">10 min<"), std::string::npos) << "the time axis ends at the run's end";
    EXPECT_NE(svg.find("wallet, at the end 80k"), std::string::npos);
    EXPECT_NE(svg.find("regions, at the end 900"), std::string::npos);
    EXPECT_NE(svg.find("played, at the end 5"), std::string::npos);
}

TEST(SimChartTest, TheWalletScaleCountsInPowersOfTenWithTheGamesMoneyText) {
    const std::string svg = Svg(TwoRegions());
    // 80000 needs five decades: 1 to 100k.
    for (const char* label : {">1<", ">10<", ">100<", ">1k<", ">10k<", ">100k<"}) {
        EXPECT_NE(svg.find(label), std::string::npos) << label;
    }
}

TEST(SimChartTest, PointsRunLeftToRightWithGameTimeAndBoatsChangeInSteps) {
    const std::string svg = Svg(TwoRegions());
    const std::vector<double> wallet = PointsX(svg, 0);
    ASSERT_EQ(wallet.size(), 5u);
    EXPECT_TRUE(std::is_sorted(wallet.begin(), wallet.end()));
    EXPECT_LT(wallet.front(), wallet.back());
    const std::vector<double> boats = PointsX(svg, 2);
    // Five samples give five points, and the four changes 0-3, 3-7, 7-0 and 0-5 add a corner each:
    // 5 + 4 = 9.
    EXPECT_EQ(boats.size(), 9u) << "a corner before every change";
}

TEST(SimChartTest, AnEmptyOrZeroRunStillGivesAPicture) {
    SimChart empty(60.0);
    EXPECT_NE(Svg(empty).find("</svg>"), std::string::npos);
    SimChart broke(60.0);
    // A lone all-zero sample has no logarithm and no maximum to divide by, so a careless scale
    // would print "inf" or "nan" as a coordinate.
    broke.Add({0.0, 0.0, 0.0, 0, "Lake1"});
    const std::string svg = Svg(broke);
    EXPECT_EQ(svg.find("nan"), std::string::npos);
    EXPECT_EQ(svg.find("inf"), std::string::npos);
}

TEST(ProgressBarTest, ShowsTheShareOfGameTimeDone) {
    // A quarter of the 30 cells is 7.5, and the bar shows 7: a cell is filled only when fully
    // earned.
    EXPECT_EQ(ProgressBar::Line(900.0, 3600.0, "Lake1"),
              "[#######-----------------------]  25%  15:00 of 60:00  Lake1");
    // Time past the end is held at 100%. The first 38 characters cover the bar and the percentage,
    // leaving the clock text out of the comparison.
    EXPECT_EQ(ProgressBar::Line(4000.0, 3600.0, "x").substr(0, 38),
              "[##############################] 100% ");
}

TEST(ProgressBarTest, DrawsNothingOffATerminal) {
    std::ostringstream out;
    ProgressBar bar(out, false, 60.0);
    bar.Update(30.0, [] { return std::string("Lake1"); });
    bar.Finish(60.0, "Lake1");
    EXPECT_TRUE(out.str().empty());
}

TEST(ProgressBarTest, RedrawsInPlaceAndEndsTheLine) {
    std::ostringstream out;
    ProgressBar bar(out, true, 60.0);
    bar.Update(30.0, [] { return std::string("Lake1"); });
    bar.Finish(60.0, "Lake2");
    const std::string text = out.str();
    EXPECT_EQ(text.front(), '\r');
    EXPECT_NE(text.find(" 50%"), std::string::npos);
    EXPECT_NE(text.find("100%"), std::string::npos);
    EXPECT_EQ(text.back(), '\n');
}

}  // namespace
}  // namespace shoal::apps

/*
 * Records how a simulated session's economy develops, as a row per game minute and a closing
 * summary. Event handlers add up money earned and spent and note the first boat, first merge and
 * region entries; Sample turns the running totals into rows by subtracting their values at the
 * previous row. WriteCsv prints those rows, while PrintSummary reads the game and its preferences
 * as they stand, so it has to run while both are still there.
 */
#include "apps/sim/SimRecorder.h"

#include <cmath>

#include <fmt/format.h>
#include <fmt/ostream.h>

#include "engine/core/SceneManager.h"
#include "game/boats/BoatEllipseCase.h"
#include "game/boats/BoatMerger.h"
#include "game/boats/BoatSeller.h"
#include "game/session/CustomPrefs.h"
#include "game/session/Level.h"
#include "game/session/Money.h"
#include "game/session/MoneyDisplayHandler.h"
#include "platform/Platform.h"

namespace shoal::apps {
namespace {

constexpr double SecondsPerMinute = 60.0;

// A negative time stands for an event that has not happened and prints as a dash. Others round to
// the nearest second: 125.6 gives 2:06.
std::string Clock(double seconds) {
    if (seconds < 0.0) {
        return "-";
    }
    const long whole = std::lround(seconds);
    return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

// Lanes of 3, 0 and 2 boats become 3|0|2 with the CSV's separator; a comma there would split the
// column.
std::string Lanes(const std::vector<int>& boats, char separator) {
    std::string text;
    for (std::size_t i = 0; i < boats.size(); ++i) {
        if (i > 0) {
            text += separator;
        }
        text += std::to_string(boats[i]);
    }
    return text;
}

// Starts at the first level's build index, which leaves out the scenes before it.
std::vector<std::string> RegionNamesInBuildOrder() {
    const engine::SceneManager& scenes = engine::Runtime::Current().scenes();
    std::vector<std::string> names;
    for (int index = game::Level::FirstLevelBuildIndex; index < scenes.sceneCountInBuildSettings();
         ++index) {
        names.push_back(engine::SceneManager::NameFromPath(scenes.GetScenePathByBuildIndex(index)));
    }
    return names;
}

}  // namespace

// Takes a region's state from saved values, so it works for regions that are not loaded. One never
// created yields no lanes and levels of 0.
RegionStanding RegionStanding::Read(const std::string& region) {
    platform::IPreferenceStore& prefs = platform::Platform::Prefs();
    RegionStanding standing;
    standing.name = region;
    standing.opened = game::CustomPrefs::GetBool(region, false);
    standing.income = game::Level::GetIncomeByName(region);
    // Every lane writes its count when the region is first created.
    for (int lane = 0;; ++lane) {
        // Lanes are numbered from 0 without gaps, and the first missing key ends the list: keys
        // for 0, 1 and 2 give three entries.
        const std::string key =
            region + game::BoatEllipseCase::BoatCountSaveKey + std::to_string(lane);
        if (!prefs.HasKey(key)) {
            break;
        }
        standing.boatsPerLane.push_back(prefs.GetInt(key, 0));
    }
    standing.boatSellerLevel = prefs.GetInt("BoatSeller" + region, 0);
    standing.fishSellerLevel = prefs.GetInt("FishSeller" + region, 0);
    standing.incomeBoostLevel = prefs.GetInt("IncomeBoost" + region, 0);
    return standing;
}

SimRecorder::SimRecorder(engine::Runtime& runtime, const AutoPlayer& player)
    : runtime_(runtime), player_(player) {
    moneyChanged_ = game::Money::OnMoneyChanged.Subscribe([this] { OnMoneyChanged(); });
    boatSold_ = game::BoatSeller::OnBoatSell.Subscribe([this] {
        // Negative until the first sale; later sales leave the time alone. The first merge below
        // works the same way.
        if (firstBoat_ < 0.0) {
            firstBoat_ = runtime_.time().time;
        }
    });
    boatsMerged_ = game::BoatMerger::OnBoatMerge.Subscribe([this] {
        if (firstMerge_ < 0.0) {
            firstMerge_ = runtime_.time().time;
        }
    });
    sceneLoaded_ =
        runtime_.scenes().OnSceneLoaded.Subscribe([this](const engine::ActiveScene& scene) {
            // A region already listed keeps its first entry time when its scene loads again.
            for (const auto& [name, at] : regionEntries_) {
                if (name == scene.name) {
                    return;
                }
            }
            if (scene.buildIndex >= game::Level::FirstLevelBuildIndex) {
                regionEntries_.emplace_back(scene.name, runtime_.time().time);
            }
        });
}

SimRecorder::~SimRecorder() {
    // The handlers capture this, so all four must go before the recorder does; the runtime has to
    // outlive it for the scene event.
    game::Money::OnMoneyChanged.Unsubscribe(moneyChanged_);
    game::BoatSeller::OnBoatSell.Unsubscribe(boatSold_);
    game::BoatMerger::OnBoatMerge.Unsubscribe(boatsMerged_);
    runtime_.scenes().OnSceneLoaded.Unsubscribe(sceneLoaded_);
}

// The first change is the saved wallet being loaded, which is neither earned nor spent.
void SimRecorder::OnMoneyChanged() {
    const float money = game::Money::Value();
    if (walletLoaded_) {
        // The sign decides the total: a wallet loaded at 100 that goes to 130 and then 90 counts
        // 30 earned and 40 spent. Both totals only grow.
        const double change = static_cast<double>(money) - static_cast<double>(lastMoney_);
        (change > 0.0 ? earned_ : spent_) += std::abs(change);
    }
    walletLoaded_ = true;
    lastMoney_ = money;
}

void SimRecorder::Sample() {
    // Frame times are floats, so game time reaches a full minute only up to a rounding error.
    constexpr double rounding = 1e-3;
    const double now = runtime_.time().time + rounding;
    // The next row is due at the minute after those already stored: with 2 rows, at 180 s. A frame
    // that crosses several minutes adds a row for each; the first carries all the flow and the
    // rest show none.
    while (now >= static_cast<double>(rows_.size() + 1) * SecondsPerMinute) {
        // Row subtracts the totals of the previous row, so it must be built before the two lines
        // below move them on.
        rows_.push_back(Row(static_cast<int>(rows_.size()) + 1));
        earnedAtLastRow_ = earned_;
        spentAtLastRow_ = spent_;
    }
}

MinuteRow SimRecorder::Row(int minute) const {
    MinuteRow row;
    row.minute = minute;
    row.region = game::Level::GetCurrentLevelName();
    row.money = game::Money::Value();
    row.standing = RegionStanding::Read(row.region);
    row.income = row.standing.income;
    const std::vector<std::string> opened = game::Level::GetNameOpenLevel();
    row.regionsOpened = static_cast<int>(opened.size());
    for (const std::string& region : opened) {
        // The current region has its own column, so counting it here would include it twice in a
        // sum of the two.
        if (region != row.region) {
            row.otherRegionsIncome += game::Level::GetIncomeByName(region);
        }
    }
    // Averaged over the minute, so 150 earned gives 2.5, while spent below stays the minute's
    // whole sum.
    row.earnedPerSecond = (earned_ - earnedAtLastRow_) / SecondsPerMinute;
    row.spent = spent_ - spentAtLastRow_;
    // These three are copied from the player as they stand, with no earlier row subtracted.
    row.catches = player_.catches();
    row.catchEarnings = player_.catchEarnings();
    row.timeAwayPaid = player_.timeAwayCollected();
    return row;
}

void SimRecorder::WriteCsv(std::ostream& out) const {
    out << "minute,region,money,income_per_second,other_regions_income_per_second,"
           "earned_per_second,spent,rod_catches,rod_earnings,boats_per_lane,boat_seller_level,"
           "fish_seller_level,income_boost_level,regions_opened,time_away_paid\n";
    for (const MinuteRow& row : rows_) {
        // The arguments follow the header's column order; a new column has to go in the same place
        // in the header, the format and the arguments.
        fmt::print(out, "{},{},{:.0f},{},{},{:.1f},{:.0f},{},{},{},{},{},{},{},{:.0f}\n",
                   row.minute, row.region, row.money, row.income, row.otherRegionsIncome,
                   row.earnedPerSecond, row.spent, row.catches, row.catchEarnings,
                   Lanes(row.standing.boatsPerLane, '|'), row.standing.boatSellerLevel,
                   row.standing.fishSellerLevel, row.standing.incomeBoostLevel, row.regionsOpened,
                   row.timeAwayPaid);
    }
}

void SimRecorder::PrintSummary(std::ostream& out) const {
    const double gameSeconds = runtime_.time().time;
    fmt::print(out, "Shoal simulation: {} of game time ({} frames)\n\n", Clock(gameSeconds),
               runtime_.time().frameCount);
    std::vector<RegionStanding> regions;
    int totalIncome = 0;
    for (const std::string& name : RegionNamesInBuildOrder()) {
        regions.push_back(RegionStanding::Read(name));
        // Closed regions are listed in the table but add nothing to the total income.
        totalIncome += regions.back().opened ? regions.back().income : 0;
    }
    const float money = game::Money::Value();
    fmt::print(out, "{:<22}{:.0f} ({})\n", "wallet", money,
               game::MoneyDisplayHandler::CastMoney(money));
    fmt::print(out, "{:<22}{}/s over all opened regions\n", "income", totalIncome);
    fmt::print(out, "{:<22}{} fish for {}\n", "caught by the rod", player_.catches(),
               player_.catchEarnings());
    fmt::print(out, "{:<22}{:.0f} earned, {:.0f} spent\n", "wallet flow", earned_, spent_);
    fmt::print(out, "{:<22}{:.0f}\n", "paid for time away", player_.timeAwayCollected());
    fmt::print(out, "{:<22}{}\n", "first boat", Clock(firstBoat_));
    fmt::print(out, "{:<22}{}\n", "first merge", Clock(firstMerge_));
    // Listed in the order of first entry, unlike the table below, which follows build order.
    for (const auto& [name, at] : regionEntries_) {
        fmt::print(out, "{:<22}{}\n", name + " entered", Clock(at));
    }
    fmt::print(out, "\n{:<8}{:<8}{:>10}  {:<16}{:>11}{:>11}{:>12}\n", "region", "opened",
               "income/s", "boats per lane", "BoatSeller", "FishSeller", "IncomeBoost");
    for (const RegionStanding& region : regions) {
        fmt::print(out, "{:<8}{:<8}{:>10}  {:<16}{:>11}{:>11}{:>12}\n", region.name,
                   region.opened ? "yes" : "no", region.income, Lanes(region.boatsPerLane, ' '),
                   region.boatSellerLevel, region.fishSellerLevel, region.incomeBoostLevel);
    }
}

}  // namespace shoal::apps

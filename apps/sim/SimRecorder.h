#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "apps/sim/AutoPlayer.h"
#include "engine/core/Event.h"
#include "engine/core/Runtime.h"

namespace shoal::apps {

// What a region stands at, read from the preference store.
struct RegionStanding {
    std::string name;
    bool opened = false;
    int income = 0;
    std::vector<int> boatsPerLane;
    int boatSellerLevel = 0;
    int fishSellerLevel = 0;
    int incomeBoostLevel = 0;

    static RegionStanding Read(const std::string& region);
};

// One row per minute of game time.
struct MinuteRow {
    int minute = 0;
    std::string region;
    float money = 0.0f;
    int income = 0;
    int otherRegionsIncome = 0;
    double earnedPerSecond = 0.0;
    double spent = 0.0;
    std::uint64_t catches = 0;
    std::uint64_t catchEarnings = 0;
    RegionStanding standing;
    int regionsOpened = 0;
    // Collected so far for time away.
    double timeAwayPaid = 0.0;
};

// Watches a simulated session: the wallet's earnings and spending, the first boat, the first
// merge and the first entry into each region, and a row at every full minute of game time.
class SimRecorder {
  public:
    SimRecorder(engine::Runtime& runtime, const AutoPlayer& player);
    ~SimRecorder();
    SimRecorder(const SimRecorder&) = delete;
    SimRecorder& operator=(const SimRecorder&) = delete;

    // Records every minute that game time has completed since the last call.
    void Sample();
    const std::vector<MinuteRow>& rows() const { return rows_; }
    // Each region's first entry, in game seconds.
    const std::vector<std::pair<std::string, double>>& regionEntries() const {
        return regionEntries_;
    }

    void WriteCsv(std::ostream& out) const;
    void PrintSummary(std::ostream& out) const;

  private:
    void OnMoneyChanged();
    MinuteRow Row(int minute) const;

    engine::Runtime& runtime_;
    const AutoPlayer& player_;
    engine::Subscription moneyChanged_;
    engine::Subscription boatSold_;
    engine::Subscription boatsMerged_;
    engine::Subscription sceneLoaded_;
    bool walletLoaded_ = false;
    float lastMoney_ = 0.0f;
    double earned_ = 0.0;
    double spent_ = 0.0;
    double earnedAtLastRow_ = 0.0;
    double spentAtLastRow_ = 0.0;
    double firstBoat_ = -1.0;
    double firstMerge_ = -1.0;
    std::vector<std::pair<std::string, double>> regionEntries_;
    std::vector<MinuteRow> rows_;
};

}  // namespace shoal::apps

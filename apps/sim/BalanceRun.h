#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"

namespace shoal::engine {
class Runtime;
}  // namespace shoal::engine

namespace shoal::apps {

class AdsTally;
struct MinuteRow;

// What the balance report needs of one seed's play: when each lake opened, when each purchase
// was made, the wallet, income and region at every minute, and the ads asked for, shown and paid.
struct BalanceRun {
    struct Minute {
        double wallet = 0.0;
        // What reached the wallet in that minute.
        double incomePerMinute = 0.0;
        // 1 for the first lake.
        int region = 0;
    };

    std::uint64_t seed = 0;
    double seconds = 0.0;
    // Game seconds of each lake's first entry, in the order they opened.
    std::vector<std::pair<std::string, double>> lakesOpened;
    // Game seconds of every purchase: shop buttons and lakes.
    std::vector<double> purchases;
    std::vector<Minute> minutes;
    std::uint64_t adsAsked = 0;
    std::uint64_t adsShown = 0;
    std::uint64_t adsPaid = 0;

    // The run from the simulator's records.
    static BalanceRun From(std::uint64_t seed, double seconds, const std::vector<MinuteRow>& rows,
                           std::vector<std::pair<std::string, double>> regionEntries,
                           std::vector<double> purchases, const AdsTally* ads);

    nlohmann::json ToJson() const;
    // A run written by ToJson; nothing (and the reason in `why`) for anything else.
    static std::optional<BalanceRun> FromJson(const nlohmann::json& json, std::string& why);
};

// The game time of every shop purchase while it lives.
class PurchaseLog {
  public:
    explicit PurchaseLog(engine::Runtime& runtime);
    ~PurchaseLog();
    PurchaseLog(const PurchaseLog&) = delete;
    PurchaseLog& operator=(const PurchaseLog&) = delete;

    const std::vector<double>& times() const { return times_; }

  private:
    engine::Runtime& runtime_;
    engine::Subscription bought_;
    std::vector<double> times_;
};

}  // namespace shoal::apps

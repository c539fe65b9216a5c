/*
 * Turns one simulated play into a record that can be compared across seeds, and carries it through
 * JSON. From joins the minute rows, region entries, purchase times and ad counts into a
 * BalanceRun; ToJson writes it and FromJson reads the same keys back, so the two must change
 * together. PurchaseLog gathers shop purchase times from the buy event, in the form From takes
 * them.
 */
#include "apps/sim/BalanceRun.h"

#include <algorithm>

#include "apps/sim/AdsTally.h"
#include "apps/sim/SimRecorder.h"
#include "engine/core/Runtime.h"
#include "game/shop/PriceChanger.h"

namespace shoal::apps {
namespace {

// The lakes are numbered in their names, Lake1 first; 0 for the start-up scene.
int RegionNumber(const std::string& name) {
    // For Lake12 the last non-digit is at index 3, so the digits start at 4 and the result is 12.
    // An empty or all-digit name gives npos, which the + 1 wraps to 0, and the result is 0, as it
    // is for a name with no digits at its end.
    const auto digits = name.find_last_not_of("0123456789") + 1;
    return digits < name.size() && digits > 0 ? std::stoi(name.substr(digits)) : 0;
}

}  // namespace

BalanceRun BalanceRun::From(std::uint64_t seed, double seconds, const std::vector<MinuteRow>& rows,
                            std::vector<std::pair<std::string, double>> regionEntries,
                            std::vector<double> purchases, const AdsTally* ads) {
    BalanceRun run;
    run.seed = seed;
    run.seconds = seconds;
    run.lakesOpened = std::move(regionEntries);
    // Every lake after the first is bought.
    for (std::size_t i = 1; i < run.lakesOpened.size(); ++i) {
        // Read from the run, since regionEntries has been moved from by now.
        purchases.push_back(run.lakesOpened[i].second);
    }
    // The lake times were appended after the shop's, so the list needs sorting to be in time
    // order.
    std::sort(purchases.begin(), purchases.end());
    run.purchases = std::move(purchases);
    for (const MinuteRow& row : rows) {
        // The row holds a mean per second: 2.5 becomes 150 for the minute.
        run.minutes.push_back({row.money, row.earnedPerSecond * 60.0, RegionNumber(row.region)});
    }
    // Without a tally the three ad counts stay 0.
    if (ads != nullptr) {
        for (const AdsTally::Counts* counts : {&ads->interstitials(), &ads->rewarded()}) {
            run.adsAsked += counts->requested;
            // Unfinished ads count as shown, while adsPaid below takes completed rewarded ones
            // alone.
            run.adsShown += counts->completed + counts->unfinished;
        }
        run.adsPaid = ads->rewarded().completed;
    }
    return run;
}

nlohmann::json BalanceRun::ToJson() const {
    nlohmann::json lakes = nlohmann::json::array();
    for (const auto& [name, at] : lakesOpened) {
        lakes.push_back({{"lake", name}, {"opened", at}});
    }
    // Three parallel arrays: index i is the same minute in each, which is how FromJson joins them
    // again.
    nlohmann::json wallet = nlohmann::json::array(), income = nlohmann::json::array(),
                   region = nlohmann::json::array();
    for (const Minute& minute : minutes) {
        wallet.push_back(minute.wallet);
        income.push_back(minute.incomePerMinute);
        region.push_back(minute.region);
    }
    return {
        {"seed", seed},     {"seconds", seconds},
        {"lakes", lakes},   {"purchases", purchases},
        {"wallet", wallet}, {"income_per_minute", income},
        {"region", region}, {"ads", {{"asked", adsAsked}, {"shown", adsShown}, {"paid", adsPaid}}}};
}

std::optional<BalanceRun> BalanceRun::FromJson(const nlohmann::json& json, std::string& why) {
    // A missing key makes at() throw and a value of the wrong type makes get() throw; both end in
    // the catch below, which hands the message to the caller in `why`.
    try {
        BalanceRun run;
        run.seed = json.at("seed").get<std::uint64_t>();
        run.seconds = json.at("seconds").get<double>();
        for (const auto& lake : json.at("lakes")) {
            run.lakesOpened.emplace_back(lake.at("lake").get<std::string>(),
                                         lake.at("opened").get<double>());
        }
        run.purchases = json.at("purchases").get<std::vector<double>>();
        const auto wallet = json.at("wallet").get<std::vector<double>>();
        const auto income = json.at("income_per_minute").get<std::vector<double>>();
        const auto region = json.at("region").get<std::vector<int>>();
        // The loop below indexes all three by wallet's length, so a shorter list would be read
        // past its end.
        if (wallet.size() != income.size() || wallet.size() != region.size()) {
            why = "the minutes of wallet, income and region differ in number";
            return std::nullopt;
        }
        for (std::size_t i = 0; i < wallet.size(); ++i) {
            run.minutes.push_back({wallet[i], income[i], region[i]});
        }
        run.adsAsked = json.at("ads").at("asked").get<std::uint64_t>();
        run.adsShown = json.at("ads").at("shown").get<std::uint64_t>();
        run.adsPaid = json.at("ads").at("paid").get<std::uint64_t>();
        return run;
    } catch (const nlohmann::json::exception& error) {
        why = error.what();
        return std::nullopt;
    }
}

PurchaseLog::PurchaseLog(engine::Runtime& runtime) : runtime_(runtime) {
    bought_ =
        game::PriceChanger::OnBuy.Subscribe([this] { times_.push_back(runtime_.time().time); });
}

PurchaseLog::~PurchaseLog() {
    // The handler captures this, so it has to be gone before times_ is.
    game::PriceChanger::OnBuy.Unsubscribe(bought_);
}

}  // namespace shoal::apps

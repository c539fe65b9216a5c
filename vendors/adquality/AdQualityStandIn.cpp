/*
 * Simulates an ad filter whose verdicts are drawn from a seeded random generator. Initialize
 * schedules a result, and only a successful one sets _initialized, which Watch needs before it
 * will schedule an analysis. Each analysis draws one number, turns it into a list of reasons,
 * records the outcome and then raises the blocked or the analyzed signal. The delayed work goes
 * through _onMain, so the destructor can withdraw it.
 */
#include "vendors/adquality/AdQualityStandIn.h"

#include <stdexcept>

#include <fmt/format.h>

namespace shoal::vendors {
namespace {

using nlohmann::json;

constexpr std::size_t kMostReasons = 16;

// Entries with an empty reason are dropped, and if none is left the fallback is used. This keeps a
// configured list from ending up empty, which matters because Watch takes an incident without
// reasons as not blocked.
std::vector<std::string> Reasons(const VendorConfig& config,
                                 const std::vector<std::string>& fallback) {
    std::vector<std::string> reasons;
    for (const VendorConfig& entry : config.Sections("blockReasons", kMostReasons)) {
        const std::string reason = entry.Text("reason", "", 128);
        if (!reason.empty()) {
            reasons.push_back(reason);
        }
    }
    return reasons.empty() ? fallback : reasons;
}

}  // namespace

AdQualityBehaviour AdQualityBehaviour::From(const VendorConfig& config) {
    AdQualityBehaviour b;
    b.initializeSeconds = config.Number("initializeSeconds", b.initializeSeconds, 0.0, 600.0);
    b.initializeError = config.Text("initializeError", b.initializeError, 256);
    b.analysisSeconds = config.Number("analysisSeconds", b.analysisSeconds, 0.0, 600.0);
    b.blockShare = config.Number("blockShare", b.blockShare, 0.0, 1.0);
    b.forceCloseShare = config.Number("forceCloseShare", b.forceCloseShare, 0.0, 1.0);
    b.blockReasons = Reasons(config, b.blockReasons);
    b.seed = static_cast<std::uint32_t>(config.Integer("seed", b.seed, 0, UINT32_MAX));
    return b;
}

AdQualityBehaviour ParseAdQualityBehaviour(std::string_view text) {
    return AdQualityBehaviour::From(VendorConfig::Parse(text, "adquality.json"));
}

// The generator is seeded from the member, as the parameter has been moved from; _behaviour must
// stay declared before _random. The same seed and the same number of analyses give the same run of
// verdicts.
AdQualityStandIn::AdQualityStandIn(AdQualityBehaviour behaviour, SinkRecorder& recorder)
    : _behaviour(std::move(behaviour)), _recorder(recorder), _random(_behaviour.seed) {}

AdQualityStandIn::~AdQualityStandIn() {
    // Waiting tasks hold this and raise its signals, so they are cancelled before the members are
    // destroyed.
    _onMain.Cancel();
}

void AdQualityStandIn::Initialize(platform::AppHarbrMediationSdk,
                                  const platform::AppHarbrConfiguration& configuration) {
    // Checked before anything is recorded or scheduled, so a rejected call leaves no record and
    // raises no signal.
    if (configuration.androidKey.empty()) {
        throw std::invalid_argument("AppHarbr needs an API key");
    }
    _recorder.Record(
        Sink, "initialize",
        json{{"mediation", "Max"},
             {"debug", configuration.debugSettings.debug},
             {"limit_fullscreen_ads_seconds", configuration.limitFullscreenAdsInSeconds}});
    _onMain.Post(
        [this] {
            // The error is read when the task runs, so a change made through behaviour() during
            // the delay still counts; the delay itself is fixed at posting.
            std::optional<std::string> error;
            if (!_behaviour.initializeError.empty()) {
                error = _behaviour.initializeError;
            }
            // Set before the signal is raised, so a handler that starts watching straight away
            // gets its analysis.
            _initialized = !error;
            _onInitialized.Raise(error);
        },
        _behaviour.initializeSeconds);
}

void AdQualityStandIn::WatchInterstitial(const std::string& adUnitId) {
    Watch(adUnitId, platform::AppHarbrAdFormat::Interstitial);
}

void AdQualityStandIn::WatchRewarded(const std::string& adUnitId) {
    Watch(adUnitId, platform::AppHarbrAdFormat::Rewarded);
}

void AdQualityStandIn::Watch(const std::string& adUnitId, platform::AppHarbrAdFormat format) {
    _recorder.Record(Sink, "watch",
                     json{{"ad_unit", adUnitId}, {"format", AppHarbrAdFormatName(format)}});
    // Tested at the time of the call: a watch made too early is recorded but gets no verdict, even
    // if initialisation succeeds later.
    if (!_initialized) {
        return;
    }
    _onMain.Post(
        [this, adUnitId, format] {
            platform::AppHarbrIncident incident{adUnitId,
                                                platform::AppHarbrAdNetwork::AppLovin,
                                                fmt::format("aq-creative-{}", ++_nextCreative),
                                                format,
                                                {}};
            std::uniform_real_distribution<double> draw(0.0, 1.0);
            const double roll = draw(_random);
            // One roll is split into bands, force-close first. With shares of 0.2 for force-close
            // and 0.1 for blocking, 0.15 is force-closed, 0.25 is blocked and 0.7 passes. If the
            // shares add up to more than 1, the blocking band is the one cut short.
            if (roll < _behaviour.forceCloseShare) {
                incident.BlockReasons = {ForceCloseReason};
            } else if (roll < _behaviour.forceCloseShare + _behaviour.blockShare) {
                incident.BlockReasons = _behaviour.blockReasons;
            }
            // A forced close carries a reason too, so it is recorded as blocked and raised on the
            // same signal; only the reason tells the two apart.
            const bool blocked = !incident.BlockReasons.empty();
            _recorder.Record(Sink, blocked ? "blocked" : "analyzed",
                             json{{"ad_unit", adUnitId},
                                  {"creative_id", incident.CreativeId},
                                  {"reasons", incident.BlockReasons}});
            (blocked ? _onBlocked : _onAnalyzed).Raise(incident);
        },
        _behaviour.analysisSeconds);
}

}  // namespace shoal::vendors

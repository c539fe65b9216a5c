/*
 * Simulates an ad network in the process: calls change per-unit state at once, while their
 * outcomes are posted to a main-thread queue, often after a delay. Load queues FinishLoad, which
 * fills the unit's loaded slot or reports a failure. Show empties that slot into the single
 * _showing record, which PayReward and Close later match by show id. Banners and MRECs share the
 * loading path but run on a refresh loop that pays for impressions while they are visible. Ad
 * calls and outcomes are also written to the recorder and counted in totals per format.
 */
#include "vendors/mediation/MediationStandIn.h"

#include <fmt/format.h>

#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "vendors/common/StandInScreen.h"
#include "vendors/mediation/TestAdScreen.h"

namespace shoal::vendors {
namespace {

using nlohmann::json;
using platform::MaxAdFormat;
using platform::MaxSdkAdInfo;

// Lower than the 1000 of the full-screen test ad, so an interstitial covers a banner that is still
// visible.
constexpr int kAdViewSortingOrder = 900;
constexpr engine::Color kAdViewColour{0.2f, 0.32f, 0.55f, 0.95f};
// Sizes of the 320 x 50 banner and the 300 x 250 MREC on the 1080-pixel-wide reference screen.
constexpr engine::Vector2 kBannerSize{960.0f, 150.0f};
// Both sizes are three times the nominal ones: 320 x 50 gives 960 x 150, and 300 x 250 gives 900 x
// 750.
constexpr engine::Vector2 kMrecSize{900.0f, 750.0f};

std::string_view FormatName(MaxAdFormat format) {
    switch (format) {
        case MaxAdFormat::Banner:
            return "BANNER";
        case MaxAdFormat::MRec:
            return "MREC";
        case MaxAdFormat::Interstitial:
            return "INTER";
        case MaxAdFormat::Rewarded:
            return "REWARDED";
    }
    return "";
}

// The name is the only link to a unit's view: UpdateAdView creates the overlay under it and finds
// it again by it, so it must differ for each ad unit.
std::string AdViewName(const std::string& adUnitId) {
    return "Mediation test ad view " + adUnitId;
}

}  // namespace

// The seed is read from the member because the parameter has already been moved from. This relies
// on _behaviour being declared before _random. The same seed and the same order of loads give the
// same run of fills and failures.
MediationStandIn::MediationStandIn(MediationBehaviour behaviour, SinkRecorder& recorder)
    : _behaviour(std::move(behaviour)), _recorder(recorder), _random(_behaviour.seed) {}

// Queued tasks capture this, so they are cancelled before the members they use are destroyed.
MediationStandIn::~MediationStandIn() {
    _callbacksOnMain.Cancel();
}

void MediationStandIn::Record(std::string name, json payload) {
    _recorder.Record(Sink, std::move(name), std::move(payload));
}

platform::MaxSdkConfiguration MediationStandIn::GetSdkConfiguration() const {
    return platform::MaxSdkConfiguration{_initialized, _behaviour.countryCode};
}

// Returns the last filled or shown ad, so the answer stays available after Show has emptied the
// loaded slot. It is empty for an unknown unit and for one that has never filled.
std::optional<MaxSdkAdInfo> MediationStandIn::GetAdInfo(const std::string& adUnitId) const {
    const auto it = _units.find(adUnitId);
    if (it == _units.end()) {
        return std::nullopt;
    }
    return it->second.last;
}

void MediationStandIn::SetHasUserConsent(bool hasUserConsent) {
    Record("set_has_user_consent", json{{"has_user_consent", hasUserConsent}});
}

// A repeated call is recorded but starts nothing while initialization is pending or has succeeded.
// After a failure both flags are false, so a later call tries again.
void MediationStandIn::InitializeSdk() {
    Record("initialize", json::object());
    if (_initializing || _initialized) {
        return;
    }
    _initializing = true;
    _callbacksOnMain.Post(
        [this] {
            // Both flags are settled before the event is raised, so a listener that asks
            // IsInitialized gets the final answer and may retry from inside the callback.
            _initializing = false;
            _initialized = !_behaviour.initializeFails;
            _onSdkInitialized.Raise(
                platform::MaxSdkConfiguration{_initialized, _behaviour.countryCode});
        },
        _behaviour.initializeSeconds);
}

std::vector<platform::MaxSdkMediatedNetworkInfo> MediationStandIn::GetAvailableMediatedNetworks()
    const {
    return {{_behaviour.networkName, "com.shoal.standin.TestNetworkAdapter", "1.0.0.0", "1.0.0"}};
}

void MediationStandIn::ShowMediationDebugger() {
    Record("mediation_debugger", json::object());
}

// Creates the unit on first use and sets its format to that of the latest call. References to map
// elements stay valid when other units are added, so callers may hold on to the result.
MediationStandIn::AdUnit& MediationStandIn::Unit(const std::string& adUnitId, MaxAdFormat format) {
    AdUnit& unit = _units[adUnitId];
    unit.format = format;
    return unit;
}

double MediationStandIn::Revenue(MaxAdFormat format) const {
    switch (format) {
        case MaxAdFormat::Banner:
            return _behaviour.bannerRevenue;
        case MaxAdFormat::MRec:
            return _behaviour.mrecRevenue;
        case MaxAdFormat::Interstitial:
            return _behaviour.interstitialRevenue;
        case MaxAdFormat::Rewarded:
            return _behaviour.rewardedRevenue;
    }
    return 0.0;
}

// Revenue and network name are copied when the load fills, so a later change of behaviour does not
// affect an ad already loaded. The counter is shared by all units and raised before use: the first
// ad is test-creative-1, the second test-creative-2.
MaxSdkAdInfo MediationStandIn::MakeAdInfo(const std::string& adUnitId, MaxAdFormat format) {
    MaxSdkAdInfo info;
    info.AdUnitIdentifier = adUnitId;
    info.AdFormat = std::string(FormatName(format));
    info.NetworkName = _behaviour.networkName;
    info.NetworkPlacement = "test-" + std::string(FormatName(format)) + "-placement";
    info.CreativeIdentifier = fmt::format("test-creative-{}", ++_nextCreative);
    info.Revenue = Revenue(format);
    info.RevenuePrecision = "exact";
    info.WaterfallInfo = platform::MaxSdkWaterfallInfo{"Default Waterfall", "control"};
    return info;
}

void MediationStandIn::Load(const std::string& adUnitId, MaxAdFormat format) {
    AdUnit& unit = Unit(adUnitId, format);
    json extras = json::array();
    // Only the keys go into the record, since the values are std::any and have no general JSON
    // form.
    for (const auto& [key, value] : unit.extras) {
        extras.push_back(key);
    }
    Record("load", json{{"ad_unit", adUnitId},
                        {"format", FormatName(format)},
                        {"local_extra_parameters", extras}});
    // Counted before the check for a pending load, so requested loads can outnumber filled and
    // failed ones together.
    ++_totals[Index(format)].loadsRequested;
    // The real SDK ignores a load while one is out; its one answer serves both.
    if (unit.loading) {
        return;
    }
    unit.loading = true;
    // Extras are used up only by a load that really starts. Those set while a load is out stay in
    // place for the next one.
    unit.extras.clear();
    // The id is captured by value and the unit looked up again later, because the caller's string
    // may be gone by then.
    _callbacksOnMain.Post([this, adUnitId] { FinishLoad(adUnitId); }, _behaviour.loadSeconds);
}

void MediationStandIn::FinishLoad(const std::string& adUnitId) {
    AdUnit& unit = _units[adUnitId];
    // Cleared before the events below, so a listener can start the next load from its callback
    // instead of having it ignored.
    unit.loading = false;
    MediationTotals& totals = _totals[Index(unit.format)];
    std::uniform_real_distribution<double> draw(0.0, 1.0);
    // The draw lies in [0, 1), so a fill rate of 1 fills each time and a rate of 0 never does.
    if (draw(_random) < _behaviour.fillRate) {
        MaxSdkAdInfo info = MakeAdInfo(adUnitId, unit.format);
        unit.loaded = info;
        unit.last = info;
        ++totals.loadsFilled;
        Record("loaded", json{{"ad_unit", adUnitId}, {"creative_id", info.CreativeIdentifier}});
        _callbacks[Index(unit.format)].OnAdLoadedEvent.Raise(adUnitId, info);
        return;
    }
    platform::MaxSdkErrorInfo error;
    // Failures walk through the configured codes in turn, and units share the counter: with three
    // codes the indices run 0, 1, 2, 0. The list needs at least one entry, as its size is the
    // divisor.
    error.Code = _behaviour.failureCodes[_nextFailure++ % _behaviour.failureCodes.size()];
    error.Message = error.Code == 204 ? "No Fill" : "Test network failure";
    error.MediatedNetworkErrorCode = error.Code;
    error.MediatedNetworkErrorMessage = error.Message;
    error.AdLoadFailureInfo = _behaviour.networkName + ": " + error.Message;
    ++totals.loadsFailed;
    Record("load_failed", json{{"ad_unit", adUnitId}, {"code", error.Code}});
    _callbacks[Index(unit.format)].OnAdLoadFailedEvent.Raise(adUnitId, error);
}

// Setting a key again before the next load replaces its value.
void MediationStandIn::SetLocalExtraParameter(MaxAdFormat format, const std::string& adUnitId,
                                              const std::string& key, std::any value) {
    Unit(adUnitId, format).extras[key] = std::move(value);
    Record("local_extra_parameter",
           json{{"ad_unit", adUnitId}, {"format", FormatName(format)}, {"key", key}});
}

void MediationStandIn::CreateBanner(const std::string& adUnitId,
                                    platform::MaxAdViewPosition position) {
    CreateAdView(adUnitId, MaxAdFormat::Banner, position);
}

void MediationStandIn::CreateMRec(const std::string& adUnitId,
                                  platform::MaxAdViewPosition position) {
    CreateAdView(adUnitId, MaxAdFormat::MRec, position);
}

void MediationStandIn::SetBannerBackgroundColor(const std::string& adUnitId,
                                                platform::MaxColor color) {
    Record("banner_background_color",
           json{{"ad_unit", adUnitId}, {"rgba", {color.r, color.g, color.b, color.a}}});
}

void MediationStandIn::CreateAdView(const std::string& adUnitId, MaxAdFormat format,
                                    platform::MaxAdViewPosition position) {
    AdUnit& unit = Unit(adUnitId, format);
    Record(format == MaxAdFormat::Banner ? "create_banner" : "create_mrec",
           json{{"ad_unit", adUnitId},
                {"position", position == platform::MaxAdViewPosition::BottomCenter ? "BottomCenter"
                                                                                   : "Centered"}});
    // A second create is recorded but keeps the first position. Going on would start a second
    // refresh loop for the same unit and double its loads and impressions.
    if (unit.created) {
        return;
    }
    unit.created = true;
    unit.position = position;
    RefreshAdView(adUnitId);
}

// An ad view loads, pays for an impression while it is visible, and loads again after the
// refresh interval, for as long as the process lives.
void MediationStandIn::RefreshAdView(const std::string& adUnitId) {
    // Load must come before the post below. Both tasks wait loadSeconds, and tasks due together
    // run in order, so the new ad is in place when the impression is paid.
    Load(adUnitId, _units[adUnitId].format);
    _callbacksOnMain.Post(
        [this, adUnitId] {
            AdUnit& unit = _units[adUnitId];
            if (unit.visible && unit.loaded) {
                PayImpression(adUnitId, *unit.loaded);
            }
            UpdateAdView(unit, adUnitId);
        },
        _behaviour.loadSeconds);
    // The wait is counted from the start of this cycle, so it includes the load time: with a 1 s
    // load and a 30 s refresh, cycles start 31 s apart.
    _callbacksOnMain.Post([this, adUnitId] { RefreshAdView(adUnitId); },
                          _behaviour.loadSeconds + _behaviour.bannerRefreshSeconds);
}

// Serves both the refresh loop and a view that has just appeared. Totals and the record are
// updated before the events, so listeners see them current.
void MediationStandIn::PayImpression(const std::string& adUnitId, const MaxSdkAdInfo& info) {
    MediationTotals& totals = _totals[Index(_units[adUnitId].format)];
    ++totals.shown;
    totals.revenue += info.Revenue;
    Record("revenue_paid", json{{"ad_unit", adUnitId}, {"revenue", info.Revenue}});
    auto& callbacks = _callbacks[Index(_units[adUnitId].format)];
    callbacks.OnAdRevenuePaidEvent.Raise(adUnitId, info);
    callbacks.OnAdReviewCreativeIdGeneratedEvent.Raise(adUnitId, info.CreativeIdentifier, info);
}

void MediationStandIn::SetAdViewVisible(const std::string& adUnitId, bool visible) {
    // Uses find rather than Unit, so showing or hiding an unknown id does not create an entry.
    // Such a call is still recorded.
    const auto it = _units.find(adUnitId);
    Record(visible ? "show_ad_view" : "hide_ad_view", json{{"ad_unit", adUnitId}});
    if (it == _units.end() || !it->second.created) {
        return;
    }
    AdUnit& unit = it->second;
    // Only the change from hidden to visible pays here, so a repeated show costs nothing. If no ad
    // has loaded yet, the refresh task pays once one has.
    const bool appears = visible && !unit.visible;
    unit.visible = visible;
    if (appears && unit.loaded) {
        PayImpression(adUnitId, *unit.loaded);
    }
    UpdateAdView(unit, adUnitId);
}

bool MediationStandIn::IsAdViewVisible(const std::string& adUnitId) const {
    const auto it = _units.find(adUnitId);
    return it != _units.end() && it->second.visible && it->second.loaded.has_value();
}

// Brings the scene into line with the unit's state, so it can be called after any change and does
// nothing when they already agree. Without a running engine nothing is drawn, but loads, revenue
// and events carry on.
void MediationStandIn::UpdateAdView(AdUnit& unit, const std::string& adUnitId) {
    if (!engine::Runtime::HasCurrent()) {
        return;
    }
    engine::Runtime& runtime = engine::Runtime::Current();
    engine::GameObject* view = runtime.Find(AdViewName(adUnitId));
    const bool drawn = unit.visible && unit.loaded.has_value();
    if (!drawn) {
        if (view != nullptr) {
            runtime.Destroy(*view);
        }
        return;
    }
    // An existing view is kept across refreshes, as its text depends on the format and not on the
    // ad loaded.
    if (view != nullptr) {
        return;
    }
    const bool banner = unit.format == MaxAdFormat::Banner;
    const engine::Vector2 anchor = unit.position == platform::MaxAdViewPosition::BottomCenter
                                       ? engine::Vector2{0.5f, 0.0f}
                                       : engine::Vector2{0.5f, 0.5f};
    engine::GameObject& overlay = StandInScreen::Overlay(AdViewName(adUnitId), kAdViewSortingOrder);
    engine::GameObject& panel = StandInScreen::Panel(
        overlay, "View", anchor, {0.0f, 0.0f}, banner ? kBannerSize : kMrecSize, kAdViewColour);
    StandInScreen::Label(panel, "Notice", banner ? "Test banner ad" : "Test MREC ad",
                         banner ? 44 : 64, {0.5f, 0.5f}, {0.0f, 0.0f},
                         banner ? kBannerSize : kMrecSize);
}

void MediationStandIn::LoadInterstitial(const std::string& adUnitId) {
    Load(adUnitId, MaxAdFormat::Interstitial);
}

void MediationStandIn::LoadRewardedAd(const std::string& adUnitId) {
    Load(adUnitId, MaxAdFormat::Rewarded);
}

bool MediationStandIn::IsInterstitialReady(const std::string& adUnitId) const {
    const auto it = _units.find(adUnitId);
    return it != _units.end() && it->second.loaded.has_value();
}

// Readiness depends only on the loaded slot, so both full-screen formats share one test.
bool MediationStandIn::IsRewardedAdReady(const std::string& adUnitId) const {
    return IsInterstitialReady(adUnitId);
}

void MediationStandIn::ShowInterstitial(const std::string& adUnitId, const std::string& placement) {
    Show(adUnitId, MaxAdFormat::Interstitial, placement);
}

void MediationStandIn::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
    Show(adUnitId, MaxAdFormat::Rewarded, placement);
}

// The failure is counted and recorded at once, but the event goes through the queue. The info is
// taken by value so that it lives until then.
void MediationStandIn::FailDisplay(const std::string& adUnitId, MaxAdFormat format,
                                   MaxSdkAdInfo info) {
    ++_totals[Index(format)].displayFailed;
    Record("display_failed", json{{"ad_unit", adUnitId}});
    _callbacksOnMain.Post([this, adUnitId, format, info = std::move(info)] {
        platform::MaxSdkErrorInfo error;
        error.Code = DisplayFailedCode;
        error.Message = "Test ad failed to display";
        _callbacks[Index(format)].OnAdDisplayFailedEvent.Raise(adUnitId, error, info);
    });
}

void MediationStandIn::Show(const std::string& adUnitId, MaxAdFormat format,
                            const std::string& placement) {
    Record("show", json{{"ad_unit", adUnitId}, {"placement", placement}});
    AdUnit& unit = Unit(adUnitId, format);
    // Only one full-screen ad can be up at a time. A unit refused for that reason keeps its loaded
    // ad for a later try; one with nothing loaded reports an empty info.
    if (!unit.loaded || _showing) {
        FailDisplay(adUnitId, format, unit.loaded.value_or(MaxSdkAdInfo{}));
        return;
    }
    // Emptying the slot makes the unit not ready at once, so an ad cannot be shown twice. An ad
    // that then fails to display under the policy below is used up too.
    MaxSdkAdInfo info = *std::exchange(unit.loaded, std::nullopt);
    info.Placement = placement;
    unit.last = info;
    if (_behaviour.showPolicy == AdShowPolicy::FailToDisplay) {
        FailDisplay(adUnitId, format, std::move(info));
        return;
    }
    const bool rewarded = format == MaxAdFormat::Rewarded;
    Showing showing{++_nextShowId, format, adUnitId, info, nullptr, false};
    // Without an engine there is no screen, but the show goes on and can still pay, reward and
    // close through the queue.
    if (engine::Runtime::HasCurrent()) {
        showing.screen = &TestAdScreen::Open(rewarded, _behaviour.networkName, placement,
                                             _behaviour.closableSeconds, _behaviour.rewardSeconds);
        showing.screen->onClose = [this] { CloseAd(); };
    }
    _showing = std::move(showing);
    // Delayed tasks carry this id, so a timer left over from an ad that was closed early cannot
    // reward or close the next one.
    const std::uint64_t id = _showing->id;
    MediationTotals& totals = _totals[Index(format)];
    ++totals.shown;
    totals.revenue += info.Revenue;
    Record("displayed", json{{"ad_unit", adUnitId}, {"revenue", info.Revenue}});
    // Works from its own copy of the info, so the revenue event arrives even if the ad is closed
    // first. It is queued ahead of the reward and close tasks to keep that order when their delays
    // are zero.
    _callbacksOnMain.Post([this, adUnitId, format, info] {
        auto& callbacks = _callbacks[Index(format)];
        callbacks.OnAdRevenuePaidEvent.Raise(adUnitId, info);
        callbacks.OnAdReviewCreativeIdGeneratedEvent.Raise(adUnitId, info.CreativeIdentifier, info);
    });
    if (rewarded) {
        // Queued under each policy that gets this far. With closing at 5 s and the reward at 30 s,
        // CloseEarly clears _showing at 5 s, so the task at 30 s finds no match and the reward is
        // forfeited.
        _callbacksOnMain.Post([this, id] { PayReward(id); }, _behaviour.rewardSeconds);
    }
    switch (_behaviour.showPolicy) {
        case AdShowPolicy::Watch: {
            // A rewarded ad stays until both times have passed: closable at 5 s and reward at 30 s
            // close it at 30 s. An interstitial ignores the reward time.
            const double end = rewarded
                                   ? std::max(_behaviour.closableSeconds, _behaviour.rewardSeconds)
                                   : _behaviour.closableSeconds;
            // After the reward when both fall due at once: tasks due together run in order.
            _callbacksOnMain.Post([this, id] { Close(id); }, end);
            break;
        }
        case AdShowPolicy::CloseEarly:
            _callbacksOnMain.Post([this, id] { Close(id); }, _behaviour.closableSeconds);
            break;
        // Player queues no close, so the ad stays up until CloseAd is called. FailToDisplay has
        // already returned above.
        case AdShowPolicy::Player:
        case AdShowPolicy::FailToDisplay:
            break;
    }
}

// Does nothing if the ad has closed, another has taken its place or the reward was already paid,
// so a show is rewarded at most once.
void MediationStandIn::PayReward(std::uint64_t showId) {
    if (!_showing || _showing->id != showId || _showing->rewardPaid) {
        return;
    }
    _showing->rewardPaid = true;
    ++_totals[Index(_showing->format)].rewarded;
    if (_showing->screen != nullptr) {
        _showing->screen->MarkRewarded();
    }
    Record("reward", json{{"ad_unit", _showing->adUnitId}});
    _callbacks[Index(_showing->format)].OnAdReceivedRewardEvent.Raise(
        _showing->adUnitId, platform::MaxSdkReward{"coins", 1}, _showing->adInfo);
}

// Closes whichever ad is up, with no id to match, and does nothing when there is none. The
// screen's close button ends here.
void MediationStandIn::CloseAd() {
    if (_showing) {
        Close(_showing->id);
    }
}

void MediationStandIn::Close(std::uint64_t showId) {
    if (!_showing || _showing->id != showId) {
        return;
    }
    // The record is moved out and _showing emptied before the hidden event, so a listener can show
    // the next ad straight from its callback. The event then reads from the local copy.
    Showing closed = std::move(*_showing);
    _showing.reset();
    if (closed.screen != nullptr) {
        closed.screen->onClose = nullptr;
        engine::Runtime::Current().Destroy(closed.screen->gameObject());
    }
    Record("hidden", json{{"ad_unit", closed.adUnitId}, {"rewarded", closed.rewardPaid}});
    _callbacks[Index(closed.format)].OnAdHiddenEvent.Raise(closed.adUnitId, closed.adInfo);
}

}  // namespace shoal::vendors

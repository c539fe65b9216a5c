/*
 * Simulates a pre-bid service that answers each ad request with a bid or an error after a set
 * delay. CreateAdRequest hands out a Request, whose LoadAd calls back into Send; Send picks the
 * outcome at once and posts the answer to the main thread. The requests share their owner's random
 * generator, bid counter and recorder. Callbacks must be set before LoadAd, because Send copies
 * them.
 */
#include "vendors/prebid/PrebidStandIn.h"

#include <stdexcept>

#include <fmt/format.h>

namespace shoal::vendors {
namespace {

using nlohmann::json;

std::string_view KindName(platform::ApsAdRequestKind kind) {
    switch (kind) {
        case platform::ApsAdRequestKind::Banner:
            return "banner";
        case platform::ApsAdRequestKind::Interstitial:
            return "interstitial";
        case platform::ApsAdRequestKind::Video:
            return "video";
    }
    return "";
}

}  // namespace

// The struct's own initial values are passed to the reads, so the defaults are kept in one place.
PrebidBehaviour PrebidBehaviour::From(const VendorConfig& config) {
    PrebidBehaviour b;
    b.bidSeconds = config.Number("bidSeconds", b.bidSeconds, 0.0, 600.0);
    b.bidRate = config.Number("bidRate", b.bidRate, 0.0, 1.0);
    b.pricePoint = config.Text("pricePoint", b.pricePoint, 128);
    b.failureCode = static_cast<std::int32_t>(
        config.Integer("failureCode", b.failureCode, INT32_MIN, INT32_MAX));
    b.failureMessage = config.Text("failureMessage", b.failureMessage, 256);
    b.requestsFail = config.Flag("requestsFail", b.requestsFail);
    // The bounds are those of the 32-bit target type, to match the narrowing cast.
    b.seed = static_cast<std::uint32_t>(config.Integer("seed", b.seed, 0, UINT32_MAX));
    return b;
}

PrebidBehaviour ParsePrebidBehaviour(std::string_view text) {
    return PrebidBehaviour::From(VendorConfig::Parse(text, "prebid.json"));
}

class PrebidStandIn::Request final : public platform::IApsAdRequest {
  public:
    Request(PrebidStandIn& owner, platform::ApsAdRequestKind kind, std::string slotId, int width,
            int height)
        : owner(owner), kind(kind), slotId(std::move(slotId)), width(width), height(height) {}

    void SetOnSuccess(std::function<void(const platform::ApsAdResponse&)> callback) override {
        onSuccess = std::move(callback);
    }
    void SetOnFailure(std::function<void(const platform::ApsAdError&)> callback) override {
        onFailure = std::move(callback);
    }
    void LoadAd() override { owner.Send(*this); }

    PrebidStandIn& owner;
    platform::ApsAdRequestKind kind;
    std::string slotId;
    int width;
    int height;
    std::function<void(const platform::ApsAdResponse&)> onSuccess;
    std::function<void(const platform::ApsAdError&)> onFailure;
};

// The seed comes from the member, as the parameter has been moved from, so _behaviour has to be
// initialized before _random.
PrebidStandIn::PrebidStandIn(PrebidBehaviour behaviour, SinkRecorder& recorder)
    : _behaviour(std::move(behaviour)), _recorder(recorder), _random(_behaviour.seed) {}

PrebidStandIn::~PrebidStandIn() {
    // Pending answers capture this, so they must not run once destruction has begun.
    _onMain.Cancel();
}

void PrebidStandIn::Initialize(const std::string& appId) {
    _recorder.Record(Sink, "initialize", json{{"app_id", appId}});
}

void PrebidStandIn::EnableLogging(bool enabled) {
    _recorder.Record(Sink, "enable_logging", json{{"enabled", enabled}});
}

void PrebidStandIn::EnableTesting(bool enabled) {
    _recorder.Record(Sink, "enable_testing", json{{"enabled", enabled}});
}

void PrebidStandIn::SetAdNetworkInfo(platform::ApsAdNetwork) {
    _recorder.Record(Sink, "ad_network_info", json{{"network", "MAX"}});
}

void PrebidStandIn::SetMraidSupportedVersions(const std::vector<std::string>& versions) {
    _recorder.Record(Sink, "mraid_versions", json{{"versions", versions}});
}

void PrebidStandIn::SetMraidPolicy(platform::ApsMraidPolicy policy) {
    _recorder.Record(
        Sink, "mraid_policy",
        json{{"policy", policy == platform::ApsMraidPolicy::Custom ? "CUSTOM" : "DEFAULT"}});
}

std::unique_ptr<platform::IApsAdRequest> PrebidStandIn::CreateAdRequest(
    platform::ApsAdRequestKind kind, const std::string& slotId, int width, int height) {
    // Refused before anything is recorded, so a bad call leaves no trace in the log.
    if (slotId.empty()) {
        throw std::invalid_argument("an ad request needs a slot id");
    }
    _recorder.Record(Sink, "create_request",
                     json{{"kind", KindName(kind)}, {"slot", slotId}, {"size", {width, height}}});
    return std::make_unique<Request>(*this, kind, slotId, width, height);
}

void PrebidStandIn::Send(const Request& request) {
    // Throws straight to the caller of LoadAd, and neither callback runs. As this comes before the
    // draw, a failed send does not shift the random sequence of later requests.
    if (_behaviour.requestsFail) {
        throw std::runtime_error("the pre-bid request could not be sent");
    }
    _recorder.Record(Sink, "load_ad",
                     json{{"kind", KindName(request.kind)}, {"slot", request.slotId}});
    std::uniform_real_distribution<double> draw(0.0, 1.0);
    // The draw lies in [0, 1), so a rate of 1 bids each time and a rate of 0 never does.
    const bool bids = draw(_random) < _behaviour.bidRate;
    const std::string slot = request.slotId;
    if (bids) {
        // The response is fixed when the request is sent, so later changes of behaviour do not
        // reach it. Numbers are used only for bids: a bid, a refusal and a bid give aps-bid-1 and
        // aps-bid-2.
        platform::ApsAdResponse response{_behaviour.pricePoint,
                                         std::string(fmt::format("aps-bid-{}", ++_nextBid))};
        // Slot, response and callback are captured as copies because the caller may destroy the
        // request before the answer is due.
        _onMain.Post(
            [this, slot, response, callback = request.onSuccess] {
                _recorder.Record(Sink, "bid",
                                 json{{"slot", slot}, {"price_point", response.PricePoint}});
                // The bid is recorded even when no callback was set; calling an empty function
                // would throw.
                if (callback) {
                    callback(response);
                }
            },
            _behaviour.bidSeconds);
        return;
    }
    platform::ApsAdError error{_behaviour.failureCode, _behaviour.failureMessage,
                               std::string("aps-native-error")};
    // Takes the same delay as a bid, and likewise copies what it needs so that it does not depend
    // on the request still existing.
    _onMain.Post(
        [this, slot, error, callback = request.onFailure] {
            _recorder.Record(Sink, "no_bid", json{{"slot", slot}, {"code", error.Code}});
            if (callback) {
                callback(error);
            }
        },
        _behaviour.bidSeconds);
}

}  // namespace shoal::vendors

/*
 * Simulates an attribution SDK: what it is told goes to the recorder at once, and what it is asked
 * is answered later on its worker thread. Start marks the SDK as started and schedules the
 * configured attribution, whose arrival sets a second flag. Both flags are shared between callers
 * and the worker, so they are read and written under _mutex, while recording and callbacks happen
 * with the lock released. IsEnabled and GetAdid settle their answer when asked, GetAttribution
 * when the answer is delivered.
 */
#include "vendors/adjust/AdjustStandIn.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace shoal::vendors {
namespace {

using nlohmann::json;

constexpr std::int64_t kLongestDelayMs = 60000;

json AttributionJson(const platform::AdjustAttribution& attribution) {
    return json{{"network", attribution.network},
                {"campaign", attribution.campaign},
                {"creative", attribution.creative},
                {"adgroup", attribution.adgroup},
                {"tracker_token", attribution.trackerToken},
                {"cost", attribution.cost ? json(*attribution.cost) : json(nullptr)},
                {"cost_currency", attribution.costCurrency}};
}

// The same installation always gets the same id, as the real SDK keeps its own.
std::string AdidFor(const std::string& deviceId) {
    return fmt::format("{:016x}", std::hash<std::string>{}("adjust:" + deviceId));
}

}  // namespace

AdjustBehaviour AdjustBehaviour::From(const VendorConfig& config) {
    AdjustBehaviour behaviour;
    behaviour.enabled = config.Flag("enabled", true);
    behaviour.answerDelay =
        std::chrono::milliseconds(config.Integer("answerMilliseconds", 50, 0, kLongestDelayMs));
    behaviour.adid = config.Text("adid", "", 128);
    behaviour.attributionDelay = std::chrono::milliseconds(
        config.Integer("attributionMilliseconds", 1500, 0, kLongestDelayMs));
    // The default attribution stays in place when the section is absent, so there is still one to
    // report. A section replaces the whole record, with a fallback of its own for each text field
    // left out.
    if (config.Has("attribution")) {
        const VendorConfig record = config.Section("attribution");
        platform::AdjustAttribution attribution;
        attribution.network = record.Text("network", "Organic", 256);
        attribution.campaign = record.Text("campaign", "", 256);
        attribution.creative = record.Text("creative", "", 256);
        attribution.adgroup = record.Text("adgroup", "", 256);
        attribution.trackerToken = record.Text("trackerToken", "", 256);
        // Set only when the key is present, so that an unstated cost stays empty and is recorded
        // as null, distinct from a cost of 0.
        if (record.Has("cost")) {
            attribution.cost = record.Number("cost", 0.0, 0.0, 1.0e6);
        }
        attribution.costCurrency = record.Text("costCurrency", "", 16);
        behaviour.attribution = attribution;
    }
    return behaviour;
}

// The id is taken from the member _behaviour, since the parameter has been moved from by then.
// This relies on _behaviour being declared before _adid.
AdjustStandIn::AdjustStandIn(AdjustBehaviour behaviour, SinkRecorder& recorder,
                             std::string deviceId)
    : _behaviour(std::move(behaviour)),
      _recorder(recorder),
      _adid(_behaviour.adid.empty() ? AdidFor(deviceId) : _behaviour.adid) {}

bool AdjustStandIn::Started() const {
    std::lock_guard lock(_mutex);
    return _started;
}

void AdjustStandIn::AddGlobalCallbackParameter(const std::string& key, const std::string& value) {
    _recorder.Record("adjust", "global_callback_parameter", json{{"key", key}, {"value", value}});
}

void AdjustStandIn::Start(const platform::AdjustStart& start) {
    {
        std::lock_guard lock(_mutex);
        _started = true;
    }
    _recorder.Record("adjust", "start",
                     json{{"app_token", start.appToken}, {"environment", start.environment}});
    if (_behaviour.attribution && start.onAttributionChanged) {
        // The task holds its own copies of the attribution and the callback, because it runs after
        // Start has returned and the caller's argument may be gone.
        _thread->Post(
            [this, attribution = *_behaviour.attribution, notify = start.onAttributionChanged] {
                {
                    // The flag is set before the callback is told, so a GetAttribution answer
                    // delivered after the callback agrees with it.
                    std::lock_guard lock(_mutex);
                    _attributionKnown = true;
                }
                _recorder.Record("adjust", "attribution", AttributionJson(attribution));
                notify(attribution);
            },
            _behaviour.attributionDelay);
    }
}

void AdjustStandIn::IsEnabled(std::function<void(bool)> onAnswer) {
    // Decided now and carried by value, so a Start during the answer delay does not change it: a
    // question asked just before Start is still answered false.
    const bool enabled = _behaviour.enabled && Started();
    _thread->Post([enabled, onAnswer = std::move(onAnswer)] { onAnswer(enabled); },
                  _behaviour.answerDelay);
}

void AdjustStandIn::GetAdid(std::function<void(const std::string&)> onAnswer) {
    // An SDK that has not started has no id yet.
    const std::string adid = Started() ? _adid : std::string();
    _thread->Post([adid, onAnswer = std::move(onAnswer)] { onAnswer(adid); },
                  _behaviour.answerDelay);
}

void AdjustStandIn::GetAttribution(
    std::function<void(const std::optional<platform::AdjustAttribution>&)> onAnswer) {
    _thread->Post(
        [this, onAnswer = std::move(onAnswer)] {
            // Read on delivery, so an attribution that arrives during the delay counts. With the
            // default delays, a question asked 1460 ms after Start is answered at about 1510 ms,
            // past the 1500 ms mark, and gets the attribution.
            bool known = false;
            {
                std::lock_guard lock(_mutex);
                known = _attributionKnown;
            }
            onAnswer(known ? _behaviour.attribution : std::nullopt);
        },
        _behaviour.answerDelay);
}

void AdjustStandIn::TrackEvent(const std::string& eventToken) {
    _recorder.RecordObject("adjust", "event",
                           [&](JsonObjectText& object) { object.Add("event_token", eventToken); });
}

void AdjustStandIn::TrackAdRevenue(const platform::AdjustAdRevenue& revenue) {
    // In the order of the SDK's own record, as a person reading the sink expects it.
    _recorder.RecordObject("adjust", "ad_revenue", [&](JsonObjectText& object) {
        object.Add("source", revenue.source)
            .Add("revenue", revenue.revenue)
            .Add("currency", revenue.currency)
            .Add("network", revenue.network)
            .Add("ad_unit", revenue.adUnit)
            .Add("placement", revenue.placement);
    });
}

}  // namespace shoal::vendors

/*
 * Turns the remote JSON document into a RemoteGameConfig, one from_json overload per record. The
 * top overload calls ReadField for each section, and the JSON library finds the overload of the
 * nested record by its type, so control descends section by section. Values are written into the
 * existing object, which is why a partial document changes only the fields it names.
 */
#include "sdk/core/RemoteGameConfig.h"

#include <nlohmann/json.hpp>

#include "sdk/core/JsonFields.h"

namespace shoal::sdk {

void from_json(const nlohmann::json& j, AdSlots& r) {
    ReadField(j, "bannerEnabled", r.bannerEnabled);
    ReadField(j, "interEnabled", r.interEnabled);
    ReadField(j, "rewardEnabled", r.rewardEnabled);
    ReadField(j, "mrecEnabled", r.mrecEnabled);
    ReadField(j, "amazonVideoInterstitialEnabled", r.amazonVideoInterstitialEnabled);
}

// In this record a document of {"enabled": true} switches the filter on, leaves apiKey without a
// value and keeps the limit at 30.
void from_json(const nlohmann::json& j, AppHarbrConfig& r) {
    ReadField(j, "enabled", r.enabled);
    // Read by hand because ReadField takes an optional string for a record and would throw on a
    // plain JSON string. An absent or null key leaves the optional as it was, while "" gives it an
    // empty string.
    if (const auto it = j.find("apiKey"); it != j.end() && !it->is_null()) {
        r.apiKey = it->get<std::string>();
    }
    ReadField(j, "limitFullscreenAdsInSeconds", r.limitFullscreenAdsInSeconds);
}

void from_json(const nlohmann::json& j, AdLoadWatchdogConfig& r) {
    ReadField(j, "enabled", r.enabled);
    ReadField(j, "cooldown", r.cooldown);
}

void from_json(const nlohmann::json& j, AdConfig& r) {
    ReadField(j, "skipAfterAppStart", r.skipAfterAppStart);
    ReadField(j, "skipAfterAnyInterstitial", r.skipAfterAnyInterstitial);
    ReadField(j, "skipAfterAnyRewarded", r.skipAfterAnyRewarded);
    ReadField(j, "adjustAdRevenueEnabled", r.adjustAdRevenueEnabled);
    ReadField(j, "maxSdkShowMediationDebugger", r.maxSdkShowMediationDebugger);
    // Nested sections are filled in place: {"adSlots": {"mrecEnabled": false}} turns off that slot
    // and keeps the other four values.
    ReadField(j, "adSlots", r.adSlots);
    ReadField(j, "appHarbr", r.appHarbr);
    ReadField(j, "adLoadWatchdog", r.adLoadWatchdog);
}

void from_json(const nlohmann::json& j, CpaEvent& r) {
    ReadField(j, "type", r.type);
    ReadField(j, "value", r.value);
    ReadField(j, "eventKey", r.eventKey);
}

void from_json(const nlohmann::json& j, SessionTracking& r) {
    ReadField(j, "minimalGapBetweenSessions", r.minimalGapBetweenSessions);
}

void from_json(const nlohmann::json& j, AnrWatchdogConfig& r) {
    ReadField(j, "enabled", r.enabled);
    ReadField(j, "timeout", r.timeout);
}

void from_json(const nlohmann::json& j, CmpConfig& r) {
    ReadField(j, "enabled", r.enabled);
    ReadField(j, "enabledForEmptyIdfa", r.enabledForEmptyIdfa);
}

void from_json(const nlohmann::json& j, ExceptionTracking& r) {
    ReadField(j, "enabled", r.enabled);
    ReadField(j, "timeout", r.timeout);
    // A list is replaced as a whole, not merged: [4] leaves only kind 4 of the default 0, 1 and 4.
    ReadField(j, "logLevels", r.logLevels);
}

void from_json(const nlohmann::json& j, RemoteGameConfig& r) {
    ReadField(j, "adConfig", r.adConfig);
    ReadField(j, "cpaEvents", r.cpaEvents);
    ReadField(j, "sessionTracking", r.sessionTracking);
    ReadField(j, "anrWatchdog", r.anrWatchdog);
    ReadField(j, "cmp", r.cmp);
    ReadField(j, "exceptionTracking", r.exceptionTracking);
}

}  // namespace shoal::sdk

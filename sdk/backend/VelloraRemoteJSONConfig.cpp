/*
 * Turns the backend's JSON documents into the structs of the header, with one from_json overload
 * for each struct. nlohmann::json finds such overloads through the namespace of the struct, so
 * they have to stay in shoal::sdk beside the types. The string in each ReadField call is the key
 * in the served document: renaming a member leaves the format alone, while changing a string
 * changes what is read.
 */
#include "sdk/backend/VelloraRemoteJSONConfig.h"

#include <nlohmann/json.hpp>

#include "sdk/core/JsonFields.h"

namespace shoal::sdk {

// Two of the column keys are not ISO 639 codes: Japanese is "jp" rather than "ja", and Spanish is
// "sp" rather than "es". Code that picks a column from a system language code has to map those
// two.
void from_json(const nlohmann::json& j, LocalizationData& r) {
    ReadField(j, "code", r.code);
    ReadField(j, "ar", r.ar);
    ReadField(j, "de", r.de);
    ReadField(j, "en", r.en);
    ReadField(j, "fr", r.fr);
    ReadField(j, "hi", r.hi);
    ReadField(j, "it", r.it);
    ReadField(j, "jp", r.jp);
    ReadField(j, "ko", r.ko);
    ReadField(j, "pt", r.pt);
    ReadField(j, "ru", r.ru);
    ReadField(j, "sp", r.sp);
    ReadField(j, "tr", r.tr);
    ReadField(j, "zh", r.zh);
}

void from_json(const nlohmann::json& j, VelloraGameSettings& r) {
    ReadField(j, "facebook_id", r.facebook_id);
    ReadField(j, "facebook_name", r.facebook_name);
    ReadField(j, "ga_key", r.ga_key);
    ReadField(j, "ga_secret", r.ga_secret);
    ReadField(j, "admob_id", r.admob_id);
}

void from_json(const nlohmann::json& j, VelloraGameInternals& r) {
    ReadField(j, "banner_enabled", r.banner_enabled);
    ReadField(j, "interstitial_enabled", r.interstitial_enabled);
    ReadField(j, "rewarded_enabled", r.rewarded_enabled);
}

void from_json(const nlohmann::json& j, VelloraAdsConfig& r) {
    ReadField(j, "between_interstitial", r.between_interstitial);
    ReadField(j, "after_rewarded", r.after_rewarded);
    ReadField(j, "after_start", r.after_start);
}

void from_json(const nlohmann::json& j, VelloraAdsInternals& r) {
    ReadField(j, "banner_id", r.banner_id);
    ReadField(j, "interstitial_id", r.interstitial_id);
    ReadField(j, "rewarded_id", r.rewarded_id);
}

// The type of game_config comes from sdk/core/RemoteGameConfig.h, so a new field of that section
// belongs with that type and not here.
void from_json(const nlohmann::json& j, VelloraRemoteJSONConfig& r) {
    ReadField(j, "game_config", r.game_config);
    ReadField(j, "debug", r.debug);
    ReadField(j, "mediation_debugger", r.mediation_debugger);
    ReadField(j, "game_settings", r.game_settings);
    ReadField(j, "internals", r.internals);
    ReadField(j, "ad_config", r.ad_config);
    ReadField(j, "ad_internals", r.ad_internals);
    ReadField(j, "localization", r.localization);
    ReadField(j, "version", r.version);
}

// VelloraServerManager::ReadServerTime parses the info answer into this type and passes ts_int on.
void from_json(const nlohmann::json& j, VelloraServerTime& r) {
    ReadField(j, "ts_int", r.ts_int);
}

}  // namespace shoal::sdk

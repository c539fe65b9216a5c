/*
 * Plain value types for the configuration document and for the info answer, together with the
 * conversions that fill them. The member initialisers make a default-constructed document usable
 * before anything is read: all three ad formats on, positive ad intervals, and both debug switches
 * off.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "sdk/core/RemoteGameConfig.h"

namespace shoal::sdk {

// One row of the remote string table: a key and one column per language.
struct LocalizationData {
    std::string code;
    std::string ar, de, en, fr, hi, it, jp, ko, pt, ru, sp, tr, zh;
};

struct VelloraGameSettings {
    std::string facebook_id;
    std::string facebook_name;
    std::string ga_key;
    std::string ga_secret;
    std::string admob_id;
};

struct VelloraGameInternals {
    bool banner_enabled = true;
    bool interstitial_enabled = true;
    bool rewarded_enabled = true;
};

struct VelloraAdsConfig {
    float between_interstitial = 35.0f;
    float after_rewarded = 45.0f;
    float after_start = 30.0f;
};

struct VelloraAdsInternals {
    std::string banner_id;
    std::string interstitial_id;
    std::string rewarded_id;
};

// The whole configuration document the backend serves for one game version.
struct VelloraRemoteJSONConfig {
    RemoteGameConfig game_config;
    bool debug = false;
    bool mediation_debugger = false;
    VelloraGameSettings game_settings;
    VelloraGameInternals internals;
    VelloraAdsConfig ad_config;
    VelloraAdsInternals ad_internals;
    std::vector<LocalizationData> localization;
    std::string version;
};

struct VelloraServerTime {
    // -1 means unknown, the same value ReadServerTime returns on failure, and VelloraServerClock
    // accepts only values above 0. As signed 32-bit Unix seconds this ends at 2147483647, in
    // January 2038.
    std::int32_t ts_int = -1;
};

// json_fwd.hpp is enough for these declarations because they take json by reference; a file that
// really parses has to include json.hpp itself.
void from_json(const nlohmann::json& j, LocalizationData& r);
void from_json(const nlohmann::json& j, VelloraGameSettings& r);
void from_json(const nlohmann::json& j, VelloraGameInternals& r);
void from_json(const nlohmann::json& j, VelloraAdsConfig& r);
void from_json(const nlohmann::json& j, VelloraAdsInternals& r);
void from_json(const nlohmann::json& j, VelloraRemoteJSONConfig& r);
void from_json(const nlohmann::json& j, VelloraServerTime& r);

}  // namespace shoal::sdk

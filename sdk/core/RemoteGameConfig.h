/*
 * Holds the remotely tunable settings as plain records whose initialisers are the values in force
 * when the document says nothing. RemoteGameConfig nests the others, and the from_json overloads
 * fill it from the top down. Changing an initialiser therefore changes behaviour for every
 * document that omits that key.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace shoal::sdk {

// Without a document the first four slots are on and only the Amazon video interstitial is off.
struct AdSlots {
    bool bannerEnabled = true;
    bool interEnabled = true;
    bool rewardEnabled = true;
    bool mrecEnabled = true;
    bool amazonVideoInterstitialEnabled = false;
};

struct AppHarbrConfig {
    bool enabled = false;
    // Null in the document and empty are told apart: the ad-quality filter needs to know.
    std::optional<std::string> apiKey;
    std::int32_t limitFullscreenAdsInSeconds = 30;
};

struct AdLoadWatchdogConfig {
    bool enabled = false;
    std::int32_t cooldown = 10;
};

struct AdConfig {
    std::int32_t skipAfterAppStart = 30;
    std::int32_t skipAfterAnyInterstitial = 35;
    std::int32_t skipAfterAnyRewarded = 45;
    bool adjustAdRevenueEnabled = false;
    bool maxSdkShowMediationDebugger = false;
    AdSlots adSlots;
    AppHarbrConfig appHarbr;
    AdLoadWatchdogConfig adLoadWatchdog;
};

// One element of the cpaEvents list. A key missing from an element leaves an empty string or 0
// there, and the element is still kept.
struct CpaEvent {
    std::string type;
    std::int32_t value = 0;
    std::string eventKey;
};

struct SessionTracking {
    std::int32_t minimalGapBetweenSessions = 120;
};

struct AnrWatchdogConfig {
    bool enabled = false;
    std::int32_t timeout = 9999;
};

struct CmpConfig {
    bool enabled = true;
    bool enabledForEmptyIdfa = false;
};

// Engine log kinds listed in logLevels: 0 error, 1 assert, 2 warning, 3 plain log, 4 exception.
struct ExceptionTracking {
    bool enabled = false;
    std::int32_t timeout = 0;
    // Errors, asserts and exceptions; the same default that CorvaneExceptionTracker starts with
    // before its Init.
    std::vector<std::int32_t> logLevels{0, 1, 4};
};

struct CorvaneConfig {};

// The root record. A default-constructed one is complete and usable, with an empty cpaEvents list.
struct RemoteGameConfig : CorvaneConfig {
    AdConfig adConfig;
    std::vector<CpaEvent> cpaEvents;
    SessionTracking sessionTracking;
    AnrWatchdogConfig anrWatchdog;
    CmpConfig cmp;
    ExceptionTracking exceptionTracking;
};

// These must stay in the namespace of the records, because the JSON library finds them by
// argument-dependent lookup.
void from_json(const nlohmann::json& j, AdSlots& r);
void from_json(const nlohmann::json& j, AppHarbrConfig& r);
void from_json(const nlohmann::json& j, AdLoadWatchdogConfig& r);
void from_json(const nlohmann::json& j, AdConfig& r);
void from_json(const nlohmann::json& j, CpaEvent& r);
void from_json(const nlohmann::json& j, SessionTracking& r);
void from_json(const nlohmann::json& j, AnrWatchdogConfig& r);
void from_json(const nlohmann::json& j, CmpConfig& r);
void from_json(const nlohmann::json& j, ExceptionTracking& r);
void from_json(const nlohmann::json& j, RemoteGameConfig& r);

}  // namespace shoal::sdk

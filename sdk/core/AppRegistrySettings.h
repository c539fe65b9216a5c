/*
 * Describes the settings document that is packaged with the app, as nested value structs, and the
 * resolver that loads it. The root holds a version and a config; the config separates what
 * describes the app itself from the Firebase and Facebook entries and from the per-store market
 * entries. The structs own their strings, so a loaded tree can be copied and kept independently of
 * the resource text.
 */
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace shoal::platform {
// The resolver takes this by reference only, so the name is enough and users of the settings types
// do not pull in the platform interface.
class IApplication;
}

namespace shoal::sdk {

class ILoggerService;

struct ApplovinConfig {
    std::string sdkKey;
    std::string adUnitBanner;
    std::string adUnitInterstitial;
    std::string adUnitRewarded;
    std::string adUnitMrec;
};

struct AmazonConfig {
    std::string appId;
    std::string bannerMobile;
    std::string bannerTablet;
    std::string interstitialStatic;
    std::string interstitialVideo;
    std::string rewarded;
    std::string mrec;
};

// Identifiers for one store's edition of the app, with a block for each of two ad networks.
struct AppMarketConfig {
    std::string velloraGameId;
    std::string adjustAppToken;
    std::string admobAppId;
    ApplovinConfig applovin;
    AmazonConfig amazon;
};

struct AppMarketAndroidConfig {
    AppMarketConfig googlePlay;
    AppMarketConfig amazonStore;
};

struct FacebookConfig {
    std::string appId;
    std::string clientToken;
};

struct FirebaseConfig {
    std::string projectId;
    std::string androidGoogleServiceConfiguration;
    std::string iosGoogleServiceConfiguration;
};

struct AppAndroidConfig {
    // The initialisers here and in AppFlags are the values of a default-constructed config; the
    // plain strings elsewhere start empty.
    std::string minificationType = "minimal";
    bool noCompressOverride = true;
};

struct AppFlags {
    bool applovinMaxMediationStable = true;
};

struct AppConfig {
    std::string name;
    std::string code;
    AppFlags flags;
    AppAndroidConfig android;
};

struct AppRegistryConfig {
    AppConfig app;
    FirebaseConfig firebase;
    FacebookConfig facebook;
    AppMarketAndroidConfig android;
    AppMarketConfig ios;
};

struct AppRegistrySettings {
    std::int64_t version = 0;
    AppRegistryConfig config;
};

// Overloads for every struct above, in the same namespace so that nlohmann::json can find them. A
// new struct in the tree needs its own overload here and a ReadField line in the one for its
// parent.
void from_json(const nlohmann::json& j, ApplovinConfig& r);
void from_json(const nlohmann::json& j, AmazonConfig& r);
void from_json(const nlohmann::json& j, AppMarketConfig& r);
void from_json(const nlohmann::json& j, AppMarketAndroidConfig& r);
void from_json(const nlohmann::json& j, FacebookConfig& r);
void from_json(const nlohmann::json& j, FirebaseConfig& r);
void from_json(const nlohmann::json& j, AppAndroidConfig& r);
void from_json(const nlohmann::json& j, AppFlags& r);
void from_json(const nlohmann::json& j, AppConfig& r);
void from_json(const nlohmann::json& j, AppRegistryConfig& r);
void from_json(const nlohmann::json& j, AppRegistrySettings& r);

class AppRegistrySettingsResolver {
  public:
    // The two constants have equal text but separate uses: this one selects the resource, the
    // other labels log lines, so either can change without the other.
    static constexpr const char* ResourceName = "CorvaneSettings";
    static constexpr const char* LoggerOrigin = "CorvaneSettings";

    // Throws std::runtime_error "Failed to load App Registry Settings : not found" when the
    // resource is missing or is not a settings document.
    static AppRegistrySettings Load(const platform::IApplication& application,
                                    ILoggerService& logger);
};

}  // namespace shoal::sdk

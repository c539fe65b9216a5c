/*
 * Reads the packaged settings document into a tree of structs and hands it to the caller. Each
 * from_json overload covers one level of the tree, from AppRegistrySettings at the root down to
 * the ad network entries. AppRegistrySettingsResolver::Load fetches the text, parses it, logs the
 * version and returns the result; it throws when there is no usable document, so a caller never
 * continues with a partly read one.
 */
#include "sdk/core/AppRegistrySettings.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/IApplication.h"
#include "sdk/core/CorvaneUtils.h"
#include "sdk/core/JsonFields.h"
#include "sdk/logging/ILoggerService.h"

namespace shoal::sdk {

void from_json(const nlohmann::json& j, ApplovinConfig& r) {
    ReadField(j, "sdkKey", r.sdkKey);
    ReadField(j, "adUnitBanner", r.adUnitBanner);
    ReadField(j, "adUnitInterstitial", r.adUnitInterstitial);
    ReadField(j, "adUnitRewarded", r.adUnitRewarded);
    ReadField(j, "adUnitMrec", r.adUnitMrec);
}

// The "amazon" entry belongs to every market, Google Play and iOS included; it is not the
// "amazonStore" market.
void from_json(const nlohmann::json& j, AmazonConfig& r) {
    ReadField(j, "appId", r.appId);
    ReadField(j, "bannerMobile", r.bannerMobile);
    ReadField(j, "bannerTablet", r.bannerTablet);
    ReadField(j, "interstitialStatic", r.interstitialStatic);
    ReadField(j, "interstitialVideo", r.interstitialVideo);
    ReadField(j, "rewarded", r.rewarded);
    ReadField(j, "mrec", r.mrec);
}

// This shape is used three times, for Google Play, the Amazon store and iOS, so a key added here
// is read for all of them.
void from_json(const nlohmann::json& j, AppMarketConfig& r) {
    ReadField(j, "velloraGameId", r.velloraGameId);
    ReadField(j, "adjustAppToken", r.adjustAppToken);
    ReadField(j, "admobAppId", r.admobAppId);
    ReadField(j, "applovin", r.applovin);
    ReadField(j, "amazon", r.amazon);
}

// Android has one more level than iOS because it has two stores: the game id is at
// config.android.googlePlay.velloraGameId there, but at config.ios.velloraGameId on iOS.
void from_json(const nlohmann::json& j, AppMarketAndroidConfig& r) {
    ReadField(j, "googlePlay", r.googlePlay);
    ReadField(j, "amazonStore", r.amazonStore);
}

void from_json(const nlohmann::json& j, FacebookConfig& r) {
    ReadField(j, "appId", r.appId);
    ReadField(j, "clientToken", r.clientToken);
}

// The two service configurations are held as text; nothing here looks inside them.
void from_json(const nlohmann::json& j, FirebaseConfig& r) {
    ReadField(j, "projectId", r.projectId);
    ReadField(j, "androidGoogleServiceConfiguration", r.androidGoogleServiceConfiguration);
    ReadField(j, "iosGoogleServiceConfiguration", r.iosGoogleServiceConfiguration);
}

// Found at config.app.android, which is separate from config.android, where the store markets are.
void from_json(const nlohmann::json& j, AppAndroidConfig& r) {
    ReadField(j, "minificationType", r.minificationType);
    ReadField(j, "noCompressOverride", r.noCompressOverride);
}

void from_json(const nlohmann::json& j, AppFlags& r) {
    ReadField(j, "applovinMaxMediationStable", r.applovinMaxMediationStable);
}

void from_json(const nlohmann::json& j, AppConfig& r) {
    ReadField(j, "name", r.name);
    ReadField(j, "code", r.code);
    ReadField(j, "flags", r.flags);
    ReadField(j, "android", r.android);
}

void from_json(const nlohmann::json& j, AppRegistryConfig& r) {
    ReadField(j, "app", r.app);
    ReadField(j, "firebase", r.firebase);
    ReadField(j, "facebook", r.facebook);
    ReadField(j, "android", r.android);
    ReadField(j, "ios", r.ios);
}

void from_json(const nlohmann::json& j, AppRegistrySettings& r) {
    ReadField(j, "version", r.version);
    ReadField(j, "config", r.config);
}

AppRegistrySettings AppRegistrySettingsResolver::Load(const platform::IApplication& application,
                                                      ILoggerService& logger) {
    const auto text = application.LoadTextResource(ResourceName);
    if (text) {
        try {
            // Parsing finishes before anything is logged or returned, so a throw here leaves no
            // half-filled settings behind. Version 7 is logged as "App Registry Settings [v7]
            // loaded".
            const auto settings = CorvaneUtils::FromJson<AppRegistrySettings>(*text);
            logger.Log(LoggerOrigin,
                       "App Registry Settings [v" + std::to_string(settings.version) + "] loaded");
            return settings;
        } catch (const std::exception& error) {
            // No rethrow here: control falls through to the throw below, so a malformed document
            // and an absent one look the same to the caller, and only this error line tells them
            // apart.
            logger.LogError(LoggerOrigin,
                            std::string("App Registry Settings are malformed: ") + error.what());
        }
    }
    throw std::runtime_error("Failed to load App Registry Settings : not found");
}

}  // namespace shoal::sdk

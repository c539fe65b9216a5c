#pragma once

#include "platform/IAdQuality.h"
#include "platform/IAdjust.h"
#include "platform/IAmazonAps.h"
#include "platform/IConsent.h"
#include "platform/IDebugLog.h"
#include "platform/IFirebase.h"
#include "platform/IMaxSdk.h"
#include "platform/IMobileAds.h"
#include "platform/RequireInstalled.h"

namespace shoal::platform {

// The outside SDKs chosen at start-up, installed like Platform's services: the app (or a test
// fixture) installs them before the SDK starts; SDK code reaches them only through these accessors.
class Vendors {
  public:
    struct Services {
        IFirebaseApp* firebaseApp = nullptr;
        IFirebaseAnalytics* firebaseAnalytics = nullptr;
        IFirebaseCrashlytics* crashlytics = nullptr;
        IFirebaseRemoteConfig* remoteConfig = nullptr;
        IFirebaseFunctions* functions = nullptr;
        IAdjust* adjust = nullptr;
        IMaxSdkQueries* maxSdk = nullptr;
        IDebugLog* debugLog = nullptr;  // optional
        // The ads stack's outside SDKs; absent ones leave ads unavailable (mediation) or skip
        // their step.
        IMaxSdk* mediation = nullptr;
        IAmazonAps* aps = nullptr;
        IAppHarbr* appHarbr = nullptr;
        IUmpConsent* consent = nullptr;
        IMobileAds* mobileAds = nullptr;
    };

    static void Install(const Services& services) { current() = services; }
    static void Clear() { current() = {}; }
    static bool Installed() { return current().firebaseApp != nullptr; }

    static IFirebaseApp& FirebaseApp() {
        return RequireInstalled(current().firebaseApp, "Firebase app");
    }
    static IFirebaseAnalytics& FirebaseAnalytics() {
        return RequireInstalled(current().firebaseAnalytics, "Firebase Analytics");
    }
    static IFirebaseCrashlytics& Crashlytics() {
        return RequireInstalled(current().crashlytics, "Crashlytics");
    }
    static IFirebaseRemoteConfig& RemoteConfig() {
        return RequireInstalled(current().remoteConfig, "Firebase Remote Config");
    }
    static IFirebaseFunctions& Functions() {
        return RequireInstalled(current().functions, "Firebase Functions");
    }
    static IAdjust& Adjust() { return RequireInstalled(current().adjust, "Adjust"); }
    // Absent until the ads stack installs the mediation SDK.
    static IMaxSdkQueries* MaxSdk() { return current().maxSdk; }
    static void SetMaxSdk(IMaxSdkQueries* maxSdk) { current().maxSdk = maxSdk; }
    static IDebugLog* DebugLog() { return current().debugLog; }
    static IMaxSdk* Mediation() { return current().mediation; }
    static IAmazonAps* Aps() { return current().aps; }
    static IAppHarbr* AppHarbr() { return current().appHarbr; }
    static IUmpConsent* Consent() { return current().consent; }
    static IMobileAds* MobileAds() { return current().mobileAds; }

  private:
    static Services& current() {
        static Services services;
        return services;
    }
};

}  // namespace shoal::platform

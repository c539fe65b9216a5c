#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/IFirebase.h"
#include "platform/IWebRequests.h"
#include "platform/Platform.h"
#include "vendors/common/SinkRecorder.h"
#include "vendors/common/VendorConfig.h"

namespace shoal::vendors {

// How the Firebase stand-in behaves; read from firebase.json (see docs/vendors.md).
struct FirebaseBehaviour {
    platform::FirebaseDependencyStatus dependencyStatus =
        platform::FirebaseDependencyStatus::Available;
    std::chrono::milliseconds dependencyCheckDelay{300};
    bool crashlyticsCollectionEnabled = true;
    // Where remote-config values come from: "backend", "file" or "none".
    std::string remoteConfigSource = "backend";
    std::string remoteConfigFile;
    std::chrono::milliseconds fetchDelay{200};
    bool fetchFails = false;
    bool functionsFail = false;

    static FirebaseBehaviour From(const VendorConfig& config);
};

// Where the remote-config stand-in fetches from.
struct FirebaseBackend {
    std::string url;  // empty: no backend
    std::string bearerToken;
    platform::IWebRequests* web = nullptr;
};

// Firebase App, Analytics, Crashlytics, Remote Config and Functions as small honest simulations:
// they answer on a thread of their own after the configured delays, and record what they get.
class FirebaseStandIn final : public platform::IFirebaseApp,
                              public platform::IFirebaseAnalytics,
                              public platform::IFirebaseCrashlytics,
                              public platform::IFirebaseRemoteConfig,
                              public platform::IFirebaseFunctions {
  public:
    FirebaseStandIn(FirebaseBehaviour behaviour, SinkRecorder& recorder, FirebaseBackend backend);

    // App
    void CheckAndFixDependencies(
        std::function<void(platform::FirebaseDependencyStatus)> onAnswer) override;
    void DefaultInstance() override;
    void SetLogLevelDebug() override;
    // Analytics
    void LogEvent(const std::string& name,
                  const std::vector<platform::FirebaseParameter>& parameters) override;
    void SetConsent(const std::map<platform::FirebaseConsentType, bool>& granted) override;
    // Crashlytics
    bool IsCrashlyticsCollectionEnabled() const override;
    void Log(const std::string& message) override;
    void LogException(const platform::CrashlyticsException& exception) override;
    void SetCustomKey(const std::string& key, const std::string& value) override;
    // Remote Config
    void FetchAndActivate(std::function<void(const FetchOutcome&)> onDone) override;
    std::vector<std::string> Keys() const override;
    std::string GetString(const std::string& key) const override;
    // Functions
    void Call(const std::string& name, const Arguments& data) override;

    // Parses a remote-config answer: {"version": text, "values": {key: text, ...}}. Returns
    // false and leaves `values` alone when the answer is not of that form.
    static bool ParseRemoteConfig(std::string_view text, std::map<std::string, std::string>& values,
                                  std::string& problem);

  private:
    FetchOutcome Fetch();

    FirebaseBehaviour _behaviour;
    SinkRecorder& _recorder;
    FirebaseBackend _backend;
    mutable std::mutex _valuesMutex;
    std::map<std::string, std::string> _activeValues;
    // Where the answers come from, as the real SDK's own thread; last, so that it ends first.
    std::unique_ptr<platform::IWorker> _thread =
        platform::Platform::Scheduler().NewWorker("Firebase");
};

}  // namespace shoal::vendors

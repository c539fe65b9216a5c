#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace shoal::platform {

// What the dependency check of the Firebase app answers. Only Available lets Firebase be used.
enum class FirebaseDependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};

inline std::string_view FirebaseDependencyStatusName(FirebaseDependencyStatus status) {
    switch (status) {
        case FirebaseDependencyStatus::Available:
            return "Available";
        case FirebaseDependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case FirebaseDependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case FirebaseDependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case FirebaseDependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case FirebaseDependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case FirebaseDependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case FirebaseDependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

class IFirebaseApp {
  public:
    virtual ~IFirebaseApp() = default;
    // Answers later, on Firebase's own thread.
    virtual void CheckAndFixDependencies(
        std::function<void(FirebaseDependencyStatus)> onAnswer) = 0;
    // Touches the default app instance; throws when the app cannot be created.
    virtual void DefaultInstance() = 0;
    virtual void SetLogLevelDebug() = 0;
};

struct FirebaseParameter {
    std::string name;
    std::variant<std::string, std::int64_t, double> value;
};

enum class FirebaseConsentType { AdStorage, AnalyticsStorage, AdUserData, AdPersonalization };

class IFirebaseAnalytics {
  public:
    virtual ~IFirebaseAnalytics() = default;
    virtual void LogEvent(const std::string& name,
                          const std::vector<FirebaseParameter>& parameters) = 0;
    virtual void SetConsent(const std::map<FirebaseConsentType, bool>& granted) = 0;
};

// An error as the crash reporter records it.
struct CrashlyticsException {
    std::string typeName;
    std::string message;
    std::string stackTrace;
    std::vector<CrashlyticsException> inner;
};

class IFirebaseCrashlytics {
  public:
    virtual ~IFirebaseCrashlytics() = default;
    virtual bool IsCrashlyticsCollectionEnabled() const = 0;
    virtual void Log(const std::string& message) = 0;
    virtual void LogException(const CrashlyticsException& exception) = 0;
    virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
};

class IFirebaseRemoteConfig {
  public:
    struct FetchOutcome {
        bool faulted = false;
        std::string error;       // set when faulted
        bool activated = false;  // whether new values were activated
    };

    virtual ~IFirebaseRemoteConfig() = default;
    // Throws when the fetch cannot be started; otherwise answers later on Firebase's own thread.
    virtual void FetchAndActivate(std::function<void(const FetchOutcome&)> onDone) = 0;
    virtual std::vector<std::string> Keys() const = 0;
    virtual std::string GetString(const std::string& key) const = 0;
};

class IFirebaseFunctions {
  public:
    virtual ~IFirebaseFunctions() = default;
    // The argument of a call: text keys and values, in the order the function receives them.
    using Arguments = std::vector<std::pair<std::string, std::string>>;

    // Starts a call of the callable function `name`; its outcome is not reported back. Throws when
    // the call cannot be started.
    virtual void Call(const std::string& name, const Arguments& data) = 0;
};

}  // namespace shoal::platform

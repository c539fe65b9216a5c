#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace shoal::platform {

// The consent platform's status of the user's consent.
enum class UmpConsentStatus { Unknown = 0, Required = 1, NotRequired = 2, Obtained = 3 };

inline std::string_view UmpConsentStatusName(UmpConsentStatus status) {
    switch (status) {
        case UmpConsentStatus::Required:
            return "Required";
        case UmpConsentStatus::NotRequired:
            return "NotRequired";
        case UmpConsentStatus::Obtained:
            return "Obtained";
        case UmpConsentStatus::Unknown:
            break;
    }
    return "Unknown";
}

struct UmpFormError {
    std::int32_t Code = 0;
    std::string Message;
};

struct UmpRequestParameters {
    bool TagForUnderAgeOfConsent = false;
};

// The consent platform. Its callbacks run once each, on the main thread when the mobile-ads
// switch for main-thread events is on.
class IUmpConsent {
  public:
    using Completion = std::function<void(const std::optional<UmpFormError>&)>;

    virtual ~IUmpConsent() = default;
    virtual void Update(const UmpRequestParameters& parameters, Completion onUpdated) = 0;
    virtual UmpConsentStatus ConsentStatus() const = 0;
    virtual void LoadAndShowConsentFormIfRequired(Completion onDismissed) = 0;
};

}  // namespace shoal::platform

#pragma once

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

}  // namespace shoal::platform

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

namespace shoal::platform {

// Records the mediation SDK hands to its callbacks. Their text forms are the SDK's own.

struct MaxSdkWaterfallInfo {
    std::string Name;
    std::string TestName;
};

struct MaxSdkAdInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat;
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string Placement;
    std::string CreativeIdentifier;
    double Revenue = 0.0;
    std::string RevenuePrecision;
    std::optional<MaxSdkWaterfallInfo> WaterfallInfo;

    std::string ToString() const {
        return fmt::format(
            "[MediationAdInfo adUnitIdentifier: {}, adFormat: {}, networkName: {}, "
            "networkPlacement: {}, placement: {}, creativeIdentifier: {}, revenue: {}, "
            "revenuePrecision: {}]",
            AdUnitIdentifier, AdFormat, NetworkName, NetworkPlacement, Placement,
            CreativeIdentifier, Revenue, RevenuePrecision);
    }
};

struct MaxSdkErrorInfo {
    std::int32_t Code = 0;
    std::string Message;
    std::int32_t MediatedNetworkErrorCode = 0;
    std::string MediatedNetworkErrorMessage;
    std::string AdLoadFailureInfo;
    std::optional<MaxSdkWaterfallInfo> WaterfallInfo;

    std::string ToString() const {
        return fmt::format(
            "[MediationErrorInfo code: {}, message: {}, mediatedNetworkErrorCode: {}, "
            "mediatedNetworkErrorMessage: {}]",
            Code, Message, MediatedNetworkErrorCode, MediatedNetworkErrorMessage);
    }
};

struct MaxSdkMediatedNetworkInfo {
    std::string Name;
    std::string AdapterClassName;
    std::string AdapterVersion;
    std::string SdkVersion;
};

struct MaxSdkReward {
    std::string Label;
    std::int32_t Amount = 0;
};

struct MaxSdkConfiguration {
    std::string CountryCode;
};

// The mediation SDK's queries that analytics needs; the ads stack uses the wider interface.
class IMaxSdkQueries {
  public:
    virtual ~IMaxSdkQueries() = default;
    virtual MaxSdkConfiguration GetSdkConfiguration() const = 0;
    // The ad last loaded for `adUnitId`, if any; may throw.
    virtual std::optional<MaxSdkAdInfo> GetAdInfo(const std::string& adUnitId) const = 0;
};

}  // namespace shoal::platform

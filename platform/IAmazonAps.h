#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace shoal::platform {

// A bid of the pre-bid network; `Response` is handed to the mediation SDK unchanged.
struct ApsAdResponse {
    std::string PricePoint;
    std::any Response;
};

struct ApsAdError {
    std::int32_t Code = 0;
    std::string Message;
    std::any NativeError;
};

enum class ApsAdRequestKind { Banner, Interstitial, Video };
enum class ApsAdNetwork { Max };
enum class ApsMraidPolicy { Default, Custom };

// One pre-bid request; its callbacks run on the main thread, once per LoadAd.
class IApsAdRequest {
  public:
    virtual ~IApsAdRequest() = default;
    virtual void SetOnSuccess(std::function<void(const ApsAdResponse&)> onSuccess) = 0;
    virtual void SetOnFailure(std::function<void(const ApsAdError&)> onFailure) = 0;
    // Throws when the request cannot be sent.
    virtual void LoadAd() = 0;
};

// The pre-bid network (Amazon Publisher Services).
class IAmazonAps {
  public:
    virtual ~IAmazonAps() = default;
    virtual void Initialize(const std::string& appId) = 0;
    virtual void EnableLogging(bool enabled) = 0;
    virtual void EnableTesting(bool enabled) = 0;
    virtual void SetAdNetworkInfo(ApsAdNetwork network) = 0;
    virtual void SetMraidSupportedVersions(const std::vector<std::string>& versions) = 0;
    virtual void SetMraidPolicy(ApsMraidPolicy policy) = 0;
    // Width and height are zero for a kind without a size. Throws when the slot is unusable.
    virtual std::unique_ptr<IApsAdRequest> CreateAdRequest(ApsAdRequestKind kind,
                                                           const std::string& slotId, int width = 0,
                                                           int height = 0) = 0;
};

}  // namespace shoal::platform

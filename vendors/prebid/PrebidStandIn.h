#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "platform/IAmazonAps.h"
#include "vendors/common/MainThreadCallbacks.h"
#include "vendors/common/SinkRecorder.h"
#include "vendors/common/VendorConfig.h"

namespace shoal::vendors {

// How the pre-bid stand-in behaves; read from prebid.json (see docs/vendors.md).
struct PrebidBehaviour {
    double bidSeconds = 0.4;
    double bidRate = 0.7;
    std::string pricePoint = "test-price-point";
    std::int32_t failureCode = 204;
    std::string failureMessage = "No bid";
    bool requestsFail = false;  // sending a request throws
    std::uint32_t seed = 2;

    static PrebidBehaviour From(const VendorConfig& config);
};

PrebidBehaviour ParsePrebidBehaviour(std::string_view text);

// The pre-bid network: each request answers once per send, after a latency, with a bid or an
// error, on the main thread.
class PrebidStandIn final : public platform::IAmazonAps {
  public:
    static constexpr const char* Sink = "prebid";

    PrebidStandIn(PrebidBehaviour behaviour, SinkRecorder& recorder);
    ~PrebidStandIn() override;

    PrebidBehaviour& behaviour() { return _behaviour; }

    void Initialize(const std::string& appId) override;
    void EnableLogging(bool enabled) override;
    void EnableTesting(bool enabled) override;
    void SetAdNetworkInfo(platform::ApsAdNetwork network) override;
    void SetMraidSupportedVersions(const std::vector<std::string>& versions) override;
    void SetMraidPolicy(platform::ApsMraidPolicy policy) override;
    std::unique_ptr<platform::IApsAdRequest> CreateAdRequest(platform::ApsAdRequestKind kind,
                                                             const std::string& slotId, int width,
                                                             int height) override;

  private:
    class Request;
    void Send(const Request& request);

    PrebidBehaviour _behaviour;
    SinkRecorder& _recorder;
    std::mt19937 _random;
    std::uint64_t _nextBid = 0;
    MainThreadCallbacks _onMain;
};

}  // namespace shoal::vendors

#pragma once

#include <cstdint>
#include <memory>

#include "platform/IWebRequests.h"

namespace shoal::sdk {

class VelloraServerManager {
  public:
    static constexpr int RequestTimeoutMs = 3000;
    // The answer is a few numbers.
    static constexpr std::size_t LargestAnswer = 16 * 1024;

    // Blocks the caller for at most the request's time-out. -1 when the time is unknown.
    static std::int32_t GetServerTime();

    // The request behind GetServerTime, for callers that poll it instead of blocking.
    static std::shared_ptr<platform::IWebOperation> SendInfoRequest();
    // The server's Unix seconds in a finished answer; -1 when it holds none.
    static std::int32_t ReadServerTime(const platform::WebResponse& response);
};

}  // namespace shoal::sdk

#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace shoal::platform {

struct WebRequest {
    static constexpr std::size_t DefaultLargestAnswer = 1024 * 1024;

    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::chrono::milliseconds timeout{10000};
    // The longest answer body this kind of request takes. Reading stops there and the request
    // fails: an endless or huge answer must not be held in memory.
    std::size_t largestAnswer = DefaultLargestAnswer;
};

enum class WebResult {
    InProgress,
    Success,
    ConnectionError,  // no answer: refused, unreachable, timed out, TLS failure
    ProtocolError,    // the server answered with an HTTP status of 400 or more
};

struct WebResponse {
    WebResult result = WebResult::InProgress;
    long responseCode = 0;
    std::string body;
    std::string error;  // human-readable reason when result is not Success
};

// A request in flight. The main thread polls IsDone once per frame (a timed routine waits on it);
// Wait exists for the rare caller that must block, always with a bound.
class IWebOperation {
  public:
    virtual ~IWebOperation() = default;
    virtual bool IsDone() const = 0;
    // Valid once IsDone is true.
    virtual const WebResponse& Response() const = 0;
    // Returns IsDone() after waiting at most `limit`.
    virtual bool Wait(std::chrono::milliseconds limit) = 0;
};

class IWebRequests {
  public:
    virtual ~IWebRequests() = default;
    virtual std::shared_ptr<IWebOperation> Send(WebRequest request) = 0;
};

}  // namespace shoal::platform

#pragma once

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/IWebRequests.h"

namespace shoal::engine::net::testing {

// Scripted web requests for tests. A response is scripted per URL; a request matches the script of
// its full URL, else the script of its URL without the query (so a random query value still
// matches). An unscripted URL fails at once with a connection error. Thread-safe.
class FakeWebRequests final : public platform::IWebRequests {
  public:
    static platform::WebResponse Ok(std::string body);
    // A status of 400 or more gives ProtocolError, anything else Success.
    static platform::WebResponse Status(long code, std::string body = {});
    static platform::WebResponse Unreachable(std::string error = "connection refused");

    // Every later request to `url` gets `response`, after IsDone has answered false `polls` times
    // (Wait lets that time pass at once). Replaces any earlier script for the URL.
    void Respond(const std::string& url, platform::WebResponse response, int polls = 0);
    // Later requests to `url` stay in progress until Complete answers them (Wait then blocks).
    void Hold(const std::string& url);
    // Answers the oldest held request to `url`; false when none is waiting.
    bool Complete(const std::string& url, platform::WebResponse response);
    std::size_t HeldCount(const std::string& url) const;

    // Every request sent so far, in order.
    std::vector<platform::WebRequest> Requests() const;
    std::size_t RequestCount() const;

    std::shared_ptr<platform::IWebOperation> Send(platform::WebRequest request) override;

  private:
    struct Script {
        bool held = false;
        platform::WebResponse response;
        int polls = 0;
    };
    class Operation;

    const Script* FindScript(const std::string& url, std::string& key) const;

    mutable std::mutex mutex_;
    std::map<std::string, Script> scripts_;
    std::map<std::string, std::deque<std::shared_ptr<Operation>>> held_;
    std::vector<platform::WebRequest> requests_;
};

}  // namespace shoal::engine::net::testing

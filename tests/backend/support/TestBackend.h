#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "backend/BackendServer.h"
#include "platform/IWebRequests.h"
#include "tests/support/TempFolder.h"

namespace shoal::testing {

// The development backend, serving on a loopback port from <root>/configs and storing events
// in <root>/data.
class TestBackend {
  public:
    static constexpr const char* kToken = "test-backend-token";

    // Port 0 picks a free one; give an earlier backend's port to bring "the same" backend back.
    explicit TestBackend(const std::filesystem::path& root, int port = 0,
                         backend::HttpServerLimits limits = {},
                         std::vector<std::string> allowedOrigins = {});

    const std::string& Url() const { return url_; }
    int Port() const { return port_; }
    backend::EventStore& Events() { return server_.Events(); }
    backend::SinkStore& Sinks() { return server_.Sinks(); }
    void Stop() { server_.Stop(); }

    static void WriteFile(const std::filesystem::path& file, const std::string& text);

  private:
    backend::BackendServer server_;
    int port_;
    std::string url_;
};

// A loopback port on which nothing listens (it was free a moment ago).
int UnusedLoopbackPort();

// Polls `condition` until it holds or `limit` passes; returns its last value.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds limit = std::chrono::seconds(5));

platform::WebRequest AuthorizedGet(const std::string& url);

}  // namespace shoal::testing

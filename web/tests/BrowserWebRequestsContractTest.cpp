// The web-requests contract for the page's fetch, under node: the tests run on a thread of their
// own (the module's main runs proxied), so node's main thread turns its event loop and the
// answers arrive there as they would between a page's frames. The server is node's http, in the
// same process, on loopback.
#include <emscripten/threading.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <string>
#include <vector>

#include "tests/support/WebRequestsContract.h"
#include "web/platform/BrowserWebRequests.h"
#include "web/platform/MallocText.h"

// web/tests/scripted-server.js: each runs on node's main thread.
extern "C" int shoal_scripted_server_start(std::atomic<int>* port);
extern "C" char* shoal_scripted_server_received(int id);
extern "C" void shoal_scripted_server_stop(int id);

namespace shoal::testing {
namespace {

// The desktop contract's scripted server, in node: "/status/404/missing" answers 404 with
// "missing", and it keeps what it received.
class NodeHttpServer {
  public:
    NodeHttpServer() {
        // The port is known only once node has bound it, on its event loop.
        std::atomic<int> port{0};
        id_ = shoal_scripted_server_start(&port);
        while (port.load() == 0) {
            emscripten_futex_wait(&port, 0, 10000);
        }
        port_ = port.load();
    }
    ~NodeHttpServer() { shoal_scripted_server_stop(id_); }
    NodeHttpServer(const NodeHttpServer&) = delete;
    NodeHttpServer& operator=(const NodeHttpServer&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    std::vector<platform::WebRequest> Received() const {
        const auto text = web::TakeMallocText(shoal_scripted_server_received(id_));
        std::vector<platform::WebRequest> requests;
        for (const auto& item : nlohmann::json::parse(text.value_or("[]"))) {
            platform::WebRequest request;
            request.method = item.at("method");
            request.url = item.at("url");
            for (const auto& header : item.at("headers")) {
                request.headers.emplace_back(header.at(0), header.at(1));
            }
            request.body = item.at("body");
            requests.push_back(std::move(request));
        }
        return requests;
    }

  private:
    int id_ = 0;
    int port_ = 0;
};

class BrowserWeb {
  public:
    platform::IWebRequests& Requests() { return web_; }
    std::string Answering(long code, const std::string& body) {
        return server_.Url() + "/status/" + std::to_string(code) + "/" + body;
    }
    // A port that was bound a moment ago and is closed now.
    std::string Unreachable() {
        const NodeHttpServer closed;
        return closed.Url() + "/";
    }
    std::vector<platform::WebRequest> Received() const { return server_.Received(); }

  private:
    NodeHttpServer server_;
    web::BrowserWebRequests web_;
};

INSTANTIATE_TYPED_TEST_SUITE_P(Browser, WebRequestsContract, ::testing::Types<BrowserWeb>);

}  // namespace
}  // namespace shoal::testing

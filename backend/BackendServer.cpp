#include "backend/BackendServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <system_error>

#include "backend/EventsPage.h"

namespace shoal::backend {
namespace {

using nlohmann::json;

constexpr std::size_t kLargestBody = 8 * 1024 * 1024;
constexpr std::size_t kDefaultListLimit = 1000;
constexpr std::size_t kLargestListLimit = 100000;

std::int64_t UnixMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Compares without stopping at the first difference, so timing tells nothing about the token.
// `expected` is never empty.
bool SameSecret(const std::string& given, const std::string& expected) {
    unsigned char difference = given.size() == expected.size() ? 0 : 1;
    for (std::size_t i = 0; i < given.size(); ++i) {
        difference |= static_cast<unsigned char>(given[i] ^ expected[i % expected.size()]);
    }
    return difference == 0;
}

void SendJson(httplib::Response& response, int status, const json& body) {
    response.status = status;
    response.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace),
                         "application/json");
}

void SendError(httplib::Response& response, int status, const std::string& message) {
    SendJson(response, status, json{{"error", message}});
}

json EventJson(const StoredEvent& stored) {
    auto item = json::parse(engine::net::EncodeEvent(stored.event));
    item["received_at_ms"] = stored.receivedAtMs;
    return item;
}

std::size_t ListLimit(const httplib::Request& request) {
    if (!request.has_param("limit")) {
        return kDefaultListLimit;
    }
    const std::string text = request.get_param_value("limit");
    std::size_t limit = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), limit);
    if (error != std::errc{} || end != text.data() + text.size() || limit == 0 ||
        limit > kLargestListLimit) {
        throw std::invalid_argument("limit must be a whole number from 1 to " +
                                    std::to_string(kLargestListLimit));
    }
    return limit;
}

}  // namespace

BackendServer::BackendServer(BackendServerSettings settings)
    : settings_(std::move(settings)),
      configs_(settings_.configsFolder),
      events_((std::filesystem::create_directories(settings_.dataFolder),
               settings_.dataFolder / "events.sqlite3")),
      server_(std::make_unique<httplib::Server>()) {
    if (settings_.token.empty()) {
        throw std::invalid_argument("the backend needs a bearer token");
    }
    Route();
}

BackendServer::~BackendServer() {
    Stop();
}

void BackendServer::Route() {
    auto& server = *server_;
    server.set_payload_max_length(kLargestBody);
    // One request per connection: a stop then never waits for idle keep-alive connections.
    server.set_keep_alive_max_count(1);

    server.set_pre_routing_handler(
        [this](const httplib::Request& request, httplib::Response& response) {
            const std::string expected = "Bearer " + settings_.token;
            if (SameSecret(request.get_header_value("Authorization"), expected)) {
                return httplib::Server::HandlerResponse::Unhandled;
            }
            response.set_header("WWW-Authenticate", "Bearer");
            SendError(response, 401, "missing or wrong bearer token");
            return httplib::Server::HandlerResponse::Handled;
        });

    server.Get(R"(/mobile/configs/([^/]+)/([^/]+))", [this](const httplib::Request& request,
                                                            httplib::Response& response) {
        const std::string gameId = request.matches[1];
        const std::string version = request.matches[2];
        try {
            if (auto document = configs_.Find(gameId, version)) {
                response.set_content(*document, "application/json");
                return;
            }
            SendError(response, 404, "no configuration for game " + gameId + " version " + version);
        } catch (const std::invalid_argument& error) {
            SendError(response, 400, error.what());
        }
    });

    server.Get("/info", [](const httplib::Request&, httplib::Response& response) {
        SendJson(response, 200, json{{"ts_int", UnixMilliseconds() / 1000}});
    });

    server.Post(std::string(engine::net::kEventsPath),
                [this](const httplib::Request& request, httplib::Response& response) {
                    std::vector<engine::net::BackendEvent> batch;
                    try {
                        batch = engine::net::DecodeEventBatch(request.body);
                    } catch (const std::invalid_argument& error) {
                        SendError(response, 400, std::string("malformed batch: ") + error.what());
                        return;
                    }
                    const auto stored = events_.Store(batch, UnixMilliseconds());
                    SendJson(response, 200, json{{"received", batch.size()}, {"stored", stored}});
                });

    server.Get(std::string(engine::net::kEventsPath),
               [this](const httplib::Request& request, httplib::Response& response) {
                   try {
                       json list = json::array();
                       for (const auto& stored : events_.Latest(ListLimit(request))) {
                           list.push_back(EventJson(stored));
                       }
                       SendJson(response, 200, json{{"events", std::move(list)}});
                   } catch (const std::invalid_argument& error) {
                       SendError(response, 400, error.what());
                   }
               });

    server.Get("/events.html", [this](const httplib::Request&, httplib::Response& response) {
        response.set_content(RenderEventsPage(events_.Latest(kDefaultListLimit)),
                             "text/html; charset=utf-8");
    });

    server.set_exception_handler(
        [](const httplib::Request&, httplib::Response& response, std::exception_ptr failure) {
            std::string message = "internal error";
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& error) {
                message = error.what();
            } catch (...) {
            }
            std::fprintf(stderr, "shoal_backend: %s\n", message.c_str());
            SendError(response, 500, message);
        });

    if (settings_.logRequests) {
        // Method, path and status only: headers carry the token.
        server.set_logger([](const httplib::Request& request, const httplib::Response& response) {
            std::printf("%s %s -> %d\n", request.method.c_str(), request.path.c_str(),
                        response.status);
            std::fflush(stdout);
        });
    }
}

int BackendServer::Start() {
    if (thread_.joinable()) {
        return port_;
    }
    auto& server = *server_;
    const bool bound = settings_.port == 0
                           ? (port_ = server.bind_to_any_port(settings_.host)) > 0
                           : server.bind_to_port(settings_.host, port_ = settings_.port);
    if (!bound) {
        throw std::runtime_error("cannot listen on " + settings_.host + ":" +
                                 std::to_string(settings_.port));
    }
    thread_ = std::thread([&server] { server.listen_after_bind(); });
    // Stop can only end a server that runs; waiting here makes Start-then-Stop safe.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server.is_running()) {
        if (std::chrono::steady_clock::now() > giveUp) {
            throw std::runtime_error("the backend did not start serving");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return port_;
}

void BackendServer::Stop() {
    if (!thread_.joinable()) {
        return;
    }
    server_->stop();
    thread_.join();
}

std::string BackendServer::Url() const {
    const bool ipv6 = settings_.host.find(':') != std::string::npos;
    const std::string host = ipv6 ? "[" + settings_.host + "]" : settings_.host;
    return "http://" + host + ":" + std::to_string(port_);
}

}  // namespace shoal::backend

/*
 * Serves game configurations, takes in batches of events and sink records, and shows them as JSON
 * or as browser pages. Each request first meets a gate that judges the bearer token, the browser's
 * session or the login route, and only what it lets through reaches a handler. Handlers decode the
 * request, call one of the stores opened at construction and write the answer. Bad input travels
 * as std::invalid_argument, which they turn into a 400, while what they do not catch ends as a
 * 500. The constructor registers the routes, so they are in place before Start opens the port.
 */
#include "backend/BackendServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <optional>
#include <set>
#include <stdexcept>
#include <system_error>

#include "backend/EventsPage.h"
#include "backend/FirebaseRemoteConfig.h"
#include "backend/LoginPage.h"
#include "backend/LoopbackAddress.h"
#include "backend/SameSecret.h"
#include "backend/SinksPage.h"

namespace shoal::backend {
namespace {

using nlohmann::json;
using HandlerResponse = HttpServer::GateResult;

// 8 MiB, or 8388608 bytes, for one posted batch of events or sink records.
constexpr std::size_t kLargestBody = 8 * 1024 * 1024;
// A login form holds little more than a token and a page, and it is accepted before the sender has
// shown a token, so its bound is far tighter than a batch's.
constexpr std::size_t kLargestLoginBody = 4096;
constexpr std::size_t kDefaultListLimit = 1000;
// Used by the sinks page, where it applies to each sink and to the events separately, not to the
// page as a whole.
constexpr std::size_t kDefaultColumnLimit = 200;
constexpr std::size_t kLargestListLimit = 100000;
constexpr const char* kHtml = "text/html; charset=utf-8";

// Wall-clock time, which stamps received data and drives the browser sessions. It can jump when
// the system clock is set, so it does not suit measuring durations.
std::int64_t UnixMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Invalid UTF-8 is replaced on output instead of making dump throw. Error messages can quote raw
// bytes from a request, and without this the error answer itself would fail. The -1 keeps the JSON
// on one line.
void SendJson(httplib::Response& response, int status, const json& body) {
    response.status = status;
    response.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace),
                         "application/json");
}

void SendError(httplib::Response& response, int status, const std::string& message) {
    SendJson(response, status, json{{"error", message}});
}

// Reads the optional "limit" parameter. Callers keep the call inside their try block, because a
// bad value is thrown and must become a 400 there.
std::size_t ListLimit(const httplib::Request& request, std::size_t byDefault) {
    if (!request.has_param("limit")) {
        return byDefault;
    }
    const std::string text = request.get_param_value("limit");
    std::size_t limit = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), limit);
    // from_chars stops at the first character that does not fit, so the end is checked as well:
    // "25" passes, "25x" stops early, and "" or "-1" gives an error. 0 and 100001 parse but fall
    // outside the range.
    if (error != std::errc{} || end != text.data() + text.size() || limit == 0 ||
        limit > kLargestListLimit) {
        throw std::invalid_argument("limit must be a whole number from 1 to " +
                                    std::to_string(kLargestListLimit));
    }
    return limit;
}

// Goes through the event's own encoder and parses the text again, so the list shows the fields as
// they are encoded, with the time of receipt added.
json EventJson(const StoredEvent& stored) {
    auto item = json::parse(engine::net::EncodeEvent(stored.event));
    item["received_at_ms"] = stored.receivedAtMs;
    return item;
}

json SinkRecordJson(const StoredSinkRecord& stored) {
    const auto& r = stored.record;
    // Parsed without exceptions, so one odd payload cannot spoil a whole list. The text {"a":1} is
    // shown as an object, while plain abc is not JSON and is shown as a string.
    json payload = json::parse(r.payload, nullptr, false);
    return json{{"sink", stored.sink},
                {"record_id", r.recordId},
                {"device_id", r.deviceId},
                {"time_ms", r.timeMs},
                {"name", r.name},
                {"payload", payload.is_discarded() ? json(r.payload) : std::move(payload)},
                {"received_at_ms", stored.receivedAtMs}};
}

// A person's browser on this machine: the connection comes from loopback and the browser was
// pointed at a loopback name, which a page of another site rebinding its name to 127.0.0.1 is not.
bool IsLocalBrowser(const httplib::Request& request) {
    return IsLoopbackHost(request.remote_addr) &&
           IsLoopbackHost(HostWithoutPort(request.get_header_value("Host")));
}

// The login and the logout: a person's browser on this machine only, never shared with a page of
// another origin.
bool IsSessionRoute(const std::string& path) {
    return path == "/login" || path == "/logout";
}

}  // namespace

// The parameter is moved into settings_ first, so later initialisers read the member. The store
// references point into stores_, which must be declared before them in the class, since members
// are built in declaration order.
BackendServer::BackendServer(BackendServerSettings settings)
    : settings_(std::move(settings)),
      stores_(BackendStores::Open(settings_.store, settings_.dataFolder, settings_.configsFolder)),
      configs_(*stores_.configs),
      events_(*stores_.events),
      sinks_(*stores_.sinks),
      sessions_(*stores_.sessions, UnixMilliseconds),
      crossOrigin_(settings_.allowedOrigins),
      server_(std::make_unique<HttpServer>(settings_.limits)) {
    // An empty token would make the bare header "Bearer " and a login form without a token count
    // as correct, so the server refuses to exist without one.
    if (settings_.token.empty()) {
        throw std::invalid_argument("the backend needs a bearer token");
    }
    Route();
}

// The handlers capture this, so the server is stopped before any member they use is destroyed.
BackendServer::~BackendServer() {
    Stop();
}

void BackendServer::Route() {
    auto& server = *server_;
    server.SetGate([this](const httplib::Request& request, httplib::Response& response) {
        // The person's pages and their login cookie stay this machine's browser's alone.
        const bool apiRoute = !IsSessionRoute(request.path) && !IsBrowserPage(request.path);
        // Browsers send a preflight without the Authorization header, so it has to be answered
        // before the token check, which would refuse each one.
        if (CrossOriginPolicy::IsPreflight(request)) {
            if (apiRoute) {
                crossOrigin_.AnswerPreflight(request, response);
            } else {
                CrossOriginPolicy::RefusePreflight(response);
            }
            return HandlerResponse::Handled;
        }
        // Done before the token check, so that a 401 or 405 from the gate gets the same sharing as
        // a successful answer.
        if (apiRoute) {
            crossOrigin_.Share(request, response);
        }
        // The token is tested before the local-browser rules, so it opens the pages as well as the
        // API, from any address. Unhandled passes the request on to the routes.
        if (SameSecret(request.get_header_value("Authorization"), "Bearer " + settings_.token)) {
            if (request.method == "GET" || request.method == "HEAD" || request.method == "POST") {
                return HandlerResponse::Unhandled;
            }
            // Refused before the body is read: no other method has a handler that bounds it.
            response.set_header("Allow", "GET, HEAD, POST");
            SendError(response, 405, "only GET, HEAD and POST are served");
            return HandlerResponse::Handled;
        }
        // Without the token there are two ways in, both for a local browser: posting to the login
        // or logout, and getting a page with an open session. Anything else, a HEAD for a page
        // included, falls through to the 401 below.
        if (IsLocalBrowser(request)) {
            // Needs no session: the login is what opens one, and a logout must still work after
            // the session has ended.
            if (request.method == "POST" && IsSessionRoute(request.path)) {
                return HandlerResponse::Unhandled;
            }
            if (request.method == "GET" && IsBrowserPage(request.path)) {
                const auto cookies = request.get_header_value("Cookie");
                if (sessions_.IsOpen(BrowserSessions::IdInCookies(cookies))) {
                    return HandlerResponse::Unhandled;
                }
                response.status = 401;
                // The requested target goes into the form so that the login can lead back to it.
                // The false means no failed attempt yet; the login handler passes true after a
                // wrong token.
                response.set_content(RenderLoginPage(PageAfterLogin(request.target), false), kHtml);
                return HandlerResponse::Handled;
            }
        }
        response.set_header("WWW-Authenticate", "Bearer");
        SendError(response, 401, "missing or wrong bearer token");
        return HandlerResponse::Handled;
    });

    // Each group takes one path segment, so /mobile/configs/g/1.2 looks up game g and version 1.2.
    // A pair that is not found gives a 404, and names the store rejects give a 400.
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
        // Whole seconds: the integer division drops the milliseconds, so 1999 ms becomes 1.
        SendJson(response, 200, json{{"ts_int", UnixMilliseconds() / 1000}});
    });

    server.Get("/firebase/remote-config", [this](const httplib::Request& request,
                                                 httplib::Response& response) {
        const std::string game = request.has_param("game_id") ? request.get_param_value("game_id")
                                                              : settings_.remoteConfigGame;
        // The configured default passes the same check as a name from the request, before either
        // is used to look up a file or is printed in a log line.
        if (!ConfigStore::IsPlainName(game)) {
            SendError(response, 400, "game_id must be a plain name");
            return;
        }
        // A game without this file gets the empty configuration silently. A file that does not
        // parse gets the same answer with status 200, and the reason goes to the error stream
        // only.
        const auto text = configs_.FindFile(game, "firebase-remote-config.json");
        json answer = EmptyFirebaseRemoteConfig();
        try {
            if (text) {
                answer = ParseFirebaseRemoteConfig(*text);
            }
        } catch (const std::invalid_argument& error) {
            std::fprintf(stderr,
                         "shoal_backend: %s/firebase-remote-config.json is not usable (%s); "
                         "answering an empty Remote Config\n",
                         game.c_str(), error.what());
        }
        SendJson(response, 200, answer);
    });

    RouteEvents();
    RouteSinks();
    RouteBrowserLogin();

    // Last, so it only takes what no route above matched, and without reading the body.
    server.Post(".*", HttpServer::kNoBody,
                [](const httplib::Request&, httplib::Response& response) {
                    SendError(response, 404, "nothing is posted here");
                });

    server.SetExceptionHandler(
        [](const httplib::Request&, httplib::Response& response, std::exception_ptr failure) {
            // Stands for exceptions that are not std::exception and so bring no text. Otherwise
            // the exception's own message is both logged and sent to the client.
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
        // Method, path and status only: headers carry the token and forms the typed one.
        server.SetLogger([](const httplib::Request& request, const httplib::Response& response) {
            std::printf("%s %s -> %d\n", request.method.c_str(), request.path.c_str(),
                        response.status);
            // Output to a pipe or file is buffered in blocks, so without the flush a line could
            // show up long after its request.
            std::fflush(stdout);
        });
    }
}

void BackendServer::RouteEvents() {
    auto& server = *server_;
    server.Post(std::string(engine::net::kEventsPath), kLargestBody,
                [this](const httplib::Request& request, httplib::Response& response) {
                    std::vector<engine::net::BackendEvent> batch;
                    std::size_t stored = 0;
                    try {
                        // The whole batch is decoded before anything is stored, so a malformed one
                        // leaves no part behind. Its events share one time of receipt.
                        batch = engine::net::DecodeEventBatch(request.body);
                        // A store refuses what it cannot hold (PostgreSQL: a NUL byte) alike.
                        stored = events_.Store(batch, UnixMilliseconds());
                    } catch (const std::invalid_argument& error) {
                        SendError(response, 400, std::string("malformed batch: ") + error.what());
                        return;
                    }
                    // The sender takes this receipt, and nothing else, as proof of delivery.
                    response.status = 200;
                    // The receipt carries the batch size and the store's own count separately:
                    // three events of which the store reports two give 3 and 2.
                    response.set_content(engine::net::EncodeEventsReceipt({batch.size(), stored}),
                                         "application/json");
                });

    server.Get(std::string(engine::net::kEventsPath), [this](const httplib::Request& request,
                                                             httplib::Response& response) {
        try {
            json list = json::array();
            for (const auto& stored : events_.Latest(ListLimit(request, kDefaultListLimit))) {
                list.push_back(EventJson(stored));
            }
            SendJson(response, 200, json{{"events", std::move(list)}});
        } catch (const std::invalid_argument& error) {
            SendError(response, 400, error.what());
        }
    });

    server.Get("/events.html", [this](const httplib::Request&, httplib::Response& response) {
        response.set_content(RenderEventsPage(events_.Latest(kDefaultListLimit)), kHtml);
    });
}

void BackendServer::RouteSinks() {
    auto& server = *server_;
    server.Post(R"(/sinks/([^/]+))", kLargestBody,
                [this](const httplib::Request& request, httplib::Response& response) {
                    const std::string sink = request.matches[1];
                    // An unknown sink is refused before its body is decoded, so the name that
                    // reaches the store is one from the fixed set.
                    if (!IsSinkName(sink)) {
                        SendError(response, 404, "no sink is called " + sink);
                        return;
                    }
                    SinkStoreResult result;
                    try {
                        // A store refuses what it cannot hold (PostgreSQL: a NUL byte) alike.
                        result =
                            sinks_.Store(sink, DecodeSinkBatch(request.body), UnixMilliseconds());
                    } catch (const std::invalid_argument& error) {
                        SendError(response, 400, std::string("malformed records: ") + error.what());
                        return;
                    }
                    SendJson(response, 200,
                             json{{"stored", result.stored}, {"duplicates", result.duplicates}});
                });

    server.Get("/sinks", [this](const httplib::Request& request, httplib::Response& response) {
        const std::string device = request.get_param_value("device_id");
        const std::string sink = request.get_param_value("sink");
        if (device.empty()) {
            SendError(response, 400, "device_id is required");
            return;
        }
        // Tests for the parameter's presence, not its value. Left out, sink stays empty and goes
        // to Newest as it is; given, it has to be a known name.
        if (request.has_param("sink") && !IsSinkName(sink)) {
            SendError(response, 400, "no sink is called " + sink);
            return;
        }
        try {
            json list = json::array();
            for (const auto& stored :
                 sinks_.Newest(device, sink, ListLimit(request, kDefaultListLimit))) {
                list.push_back(SinkRecordJson(stored));
            }
            SendJson(response, 200, json{{"records", std::move(list)}});
        } catch (const std::invalid_argument& error) {
            SendError(response, 400, error.what());
        }
    });

    server.Get("/sinks.html", [this](const httplib::Request& request, httplib::Response& response) {
        const std::string device = request.get_param_value("device_id");
        if (device.empty()) {
            // Merges the devices of both stores, since a device may have sent only events or only
            // sink records. The set drops repeats and sorts: b, a from one and a, c from the other
            // give a, b, c.
            std::set<std::string> devices;
            for (auto& known : sinks_.Devices()) {
                devices.insert(std::move(known));
            }
            for (auto& known : events_.Devices()) {
                devices.insert(std::move(known));
            }
            response.set_content(RenderDevicePicker({devices.begin(), devices.end()}), kHtml);
            return;
        }
        try {
            const std::size_t limit = ListLimit(request, kDefaultColumnLimit);
            std::vector<StoredSinkRecord> records;
            // Asks each sink separately, so a busy one cannot crowd the others out of the limit.
            // The records arrive grouped by sink, in the order of kSinkNames.
            for (const std::string_view sink : kSinkNames) {
                for (auto& stored : sinks_.Newest(device, sink, limit)) {
                    records.push_back(std::move(stored));
                }
            }
            response.set_content(
                RenderSinksPage(device, records, events_.NewestOfDevice(device, limit)), kHtml);
        } catch (const std::invalid_argument& error) {
            SendError(response, 400, error.what());
        }
    });
}

void BackendServer::RouteBrowserLogin() {
    server_->Post("/login", kLargestLoginBody,
                  [this](const httplib::Request& request, httplib::Response& response) {
                      httplib::Params form;
                      // Decodes the form body: token=a%2Bb&page=%2Fevents.html gives the token a+b
                      // and the page /events.html. The function sits in httplib's internal
                      // namespace, so check it when the library is updated.
                      httplib::detail::parse_query_text(request.body, form);
                      // A missing field reads as empty, which cannot match the token because the
                      // constructor refuses an empty one.
                      const auto field = [&form](const char* name) {
                          const auto found = form.find(name);
                          return found != form.end() ? found->second : std::string();
                      };
                      // The page comes back from the browser and ends up in a redirect, so it goes
                      // through PageAfterLogin again, whatever the form was first given.
                      const std::string page = PageAfterLogin(field("page"));
                      if (!SameSecret(field("token"), settings_.token)) {
                          response.status = 401;
                          response.set_content(RenderLoginPage(page, true), kHtml);
                          return;
                      }
                      response.set_header("Set-Cookie",
                                          BrowserSessions::CookieFor(sessions_.Open()));
                      // A 303 makes the browser fetch the page with GET, now with the new cookie,
                      // so the gate lets it in and a reload does not post the token again.
                      response.set_redirect(page, 303);
                  });

    // Ends the browser's session; its next page asks for the token again.
    server_->Post(
        "/logout", HttpServer::kNoBody,
        [this](const httplib::Request& request, httplib::Response& response) {
            // Closed on the server as well, because expiring the cookie alone would leave the
            // session id valid. The redirect then meets the gate without a session and shows the
            // login page.
            sessions_.Close(BrowserSessions::IdInCookies(request.get_header_value("Cookie")));
            response.set_header("Set-Cookie", BrowserSessions::ExpiredCookie());
            response.set_redirect("/events.html", 303);
        });
}

int BackendServer::Start() {
    // port_ doubles as the mark of a started server, so a second call returns the same port
    // without starting again.
    if (port_ == 0) {
        port_ = server_->Start(settings_.host, settings_.port);
    }
    return port_;
}

void BackendServer::Stop() {
    // The destructor calls this too, so it can run a second time or without any Start before it.
    server_->Stop();
}

std::string BackendServer::Url() const {
    const bool ipv6 = settings_.host.find(':') != std::string::npos;
    const std::string host = ipv6 ? "[" + settings_.host + "]" : settings_.host;
    return "http://" + host + ":" + std::to_string(port_);
}

}  // namespace shoal::backend

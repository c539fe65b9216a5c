#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backend/BackendStores.h"
#include "backend/BrowserSessions.h"
#include "backend/CrossOriginPolicy.h"
#include "backend/HttpServer.h"

namespace shoal::backend {

struct BackendServerSettings {
    std::string host = "127.0.0.1";
    int port = 0;                         // 0: any free port
    std::filesystem::path configsFolder;  // see ConfigDocuments
    std::filesystem::path dataFolder;     // holds events.sqlite3 and sinks.sqlite3
    std::string token;                    // the bearer token every request must carry
    std::string remoteConfigGame =
        "shoal-dev";           // whose Remote Config a request without game_id gets
    bool logRequests = false;  // one line per request on standard output
    // The page origins (e.g. "http://127.0.0.1:8080") whose scripts may call the API routes;
    // see CrossOriginPolicy. None by default.
    std::vector<std::string> allowedOrigins;
    HttpServerLimits limits;
    // Empty: SQLite files in dataFolder; "postgresql://...": that database, which any number of
    // backends may share (see BackendStores).
    std::string store;
};

// The development backend:
//   GET  /mobile/configs/<game id>/<version>   configuration document (JSON)
//   GET  /info                                 {"ts_int": <Unix seconds>}
//   POST /events                               {"events": [...]} -> {"received": n, "stored": m}
//   GET  /events[?limit=N]                     {"events": [...]} (latest N, oldest first)
//   GET  /events.html                          the same as a page
//   POST /sinks/<sink>                         {"records": [...]} -> {"stored": n, "duplicates": m}
//   GET  /sinks?device_id=X[&sink=S][&limit=N] {"records": [...]} (newest first)
//   GET  /sinks.html[?device_id=X]             every sink of one installation side by side
//   GET  /firebase/remote-config[?game_id=G]   {"version": "...", "values": {...}}
// Every request needs "Authorization: Bearer <token>"; anything else gets 401. The one exception
// is a person's browser on this machine: the pages ask for the token once (POST /login) and then
// accept the session cookie, for GETs of the pages only, until POST /logout ends it.
// A page of an allowed origin may read the API routes' answers (CORS); its preflights are answered
// without the token, which browsers do not send with them. The pages and the login never are.
class BackendServer {
  public:
    // Throws std::invalid_argument without a token or for an allowed origin that is not one,
    // std::runtime_error when a store cannot be
    // opened.
    explicit BackendServer(BackendServerSettings settings);
    ~BackendServer();
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    // Binds, starts serving on a background thread and returns the port once connections are
    // accepted. Throws std::runtime_error when the address cannot be bound, saying so when the
    // port is already in use. A server starts once.
    int Start();
    void Stop();

    std::string Url() const;
    EventStore& Events() { return events_; }
    SinkStore& Sinks() { return sinks_; }

  private:
    void Route();
    void RouteEvents();
    void RouteSinks();
    void RouteBrowserLogin();

    BackendServerSettings settings_;
    BackendStores stores_;
    ConfigStore& configs_;
    EventStore& events_;
    SinkStore& sinks_;
    BrowserSessions sessions_;
    CrossOriginPolicy crossOrigin_;
    std::unique_ptr<HttpServer> server_;
    int port_ = 0;
};

}  // namespace shoal::backend

#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "backend/ConfigDocuments.h"
#include "backend/EventStore.h"

namespace httplib {
class Server;
}

namespace shoal::backend {

struct BackendServerSettings {
    std::string host = "127.0.0.1";
    int port = 0;                         // 0: any free port
    std::filesystem::path configsFolder;  // see ConfigDocuments
    std::filesystem::path dataFolder;     // holds events.sqlite3
    std::string token;                    // the bearer token every request must carry
    bool logRequests = false;             // one line per request on standard output
};

// The development backend:
//   GET  /mobile/configs/<game id>/<version>   configuration document (JSON)
//   GET  /info                                 {"ts_int": <Unix seconds>}
//   POST /events                               {"events": [...]} -> {"received": n, "stored": m}
//   GET  /events[?limit=N]                     {"events": [...]} (latest N, oldest first)
//   GET  /events.html                          the same as a page
// Every request needs "Authorization: Bearer <token>"; anything else gets 401.
class BackendServer {
  public:
    // Throws std::invalid_argument without a token, std::runtime_error when the event store cannot
    // be opened.
    explicit BackendServer(BackendServerSettings settings);
    ~BackendServer();
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    // Binds, starts serving on a background thread and returns the port once connections are
    // accepted. Throws std::runtime_error when the address cannot be bound. A server starts once.
    int Start();
    void Stop();

    std::string Url() const;
    EventStore& Events() { return events_; }

  private:
    void Route();

    BackendServerSettings settings_;
    ConfigDocuments configs_;
    EventStore events_;
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace shoal::backend

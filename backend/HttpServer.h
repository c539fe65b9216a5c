#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "backend/ConnectionLedger.h"

struct MHD_Daemon;
struct MHD_Connection;

namespace shoal::backend {

struct HttpServerLimits {
    // From the accept of a connection to the last byte of its request: a client trickling its
    // request a byte now and then is cut off here, however regularly it sends.
    std::chrono::milliseconds requestReadTime{10000};
    // A connection that neither sends nor takes a byte for this long is closed.
    std::chrono::seconds idleTime{10};
    // What one connection may hold of its request line and headers: a longer target gets 414,
    // longer or more headers 431.
    std::size_t connectionMemory = 32 * 1024;
    std::size_t mostHeaders = 100;
    // A client address holding more connections than this gets 429; twice as many are refused
    // when they connect.
    std::size_t connectionsPerAddress = 128;
    std::size_t connections = 4096;
    // The threads that poll the connections (epoll) and run the handlers.
    std::size_t threads = 8;
};

// The HTTP/1.1 server of the development backend, on libmicrohttpd: event-driven, so clients that
// are slow or idle hold only a few kilobytes each and no thread, while every connection, header
// and body is bounded (see HttpServerLimits). One request per connection. Requests and answers
// are cpp-httplib's Request and Response, filled here.
// Before any body is read, the gate (the token check) sees the headers, then the route is found
// and the body's announced length checked; all of them answer at once.
class HttpServer {
  public:
    using Request = httplib::Request;
    using Response = httplib::Response;
    using Handler = std::function<void(const Request&, Response&)>;
    enum class GateResult { Handled, Unhandled };
    using Gate = std::function<GateResult(const Request&, Response&)>;
    using ExceptionHandler = std::function<void(const Request&, Response&, std::exception_ptr)>;
    using Logger = std::function<void(const Request&, const Response&)>;

    // A body limit of 0: the handler answers from the headers and the body is never read.
    static constexpr std::size_t kNoBody = 0;

    explicit HttpServer(HttpServerLimits limits);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Routes match the whole decoded path (a regular expression; groups land in
    // request.matches); the first that matches serves. GET routes serve HEAD too.
    void Get(const std::string& pattern, Handler handler);
    void Post(const std::string& pattern, std::size_t largestBody, Handler handler);
    void SetGate(Gate gate) { gate_ = std::move(gate); }
    void SetExceptionHandler(ExceptionHandler handler) { onException_ = std::move(handler); }
    void SetLogger(Logger logger) { logger_ = std::move(logger); }

    // Binds, starts serving on the server's own threads and returns the port (port 0 picks a
    // free one). Throws std::runtime_error naming the address, and saying so plainly when the port
    // is taken (no SO_REUSEPORT: a second server never shares it).
    int Start(const std::string& host, int port);
    void Stop();

  private:
    struct Route {
        std::string method;
        std::regex pattern;
        std::size_t largestBody = kNoBody;
        Handler handler;
    };
    struct Exchange;
    struct Callbacks;  // libmicrohttpd's entry points
    friend struct Callbacks;

    // Everything the headers alone decide: false when the exchange is answered already.
    bool Screen(MHD_Connection* connection, Exchange& exchange);
    void RunHandler(Exchange& exchange);
    // Queues the exchange's response; the connection closes after it.
    bool Answer(MHD_Connection* connection, Exchange& exchange);
    void CutLateRequests();

    HttpServerLimits limits_;
    std::vector<Route> routes_;
    Gate gate_;
    ExceptionHandler onException_;
    Logger logger_;
    ConnectionLedger ledger_;
    MHD_Daemon* daemon_ = nullptr;
    std::thread sweeper_;
    std::mutex sweeperMutex_;
    std::condition_variable sweeperWake_;
    bool stopping_ = false;
};

}  // namespace shoal::backend

// GCC 12 warns falsely inside <regex> (a std::function it moves "may be used uninitialized")
// when optimising with the sanitizers; the pragma comes first so that it covers the headers.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "backend/HttpServer.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <stdexcept>

namespace shoal::backend {
namespace {

using Clock = std::chrono::steady_clock;

// Gives an empty text for a null address or one that is neither IPv4 nor IPv6: the buffer starts
// as zeros and is large enough for either family.
std::string AddressText(const sockaddr* address) {
    std::array<char, INET6_ADDRSTRLEN> text{};
    if (address == nullptr) {
        return {};
    }
    if (address->sa_family == AF_INET) {
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text.data(),
                    text.size());
    } else if (address->sa_family == AF_INET6) {
        ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr,
                    text.data(), text.size());
    }
    return text.data();
}

// The port in host byte order, or 0 when there is no address of a known family. BoundPort uses it
// for the server's own socket too.
int ClientPort(const sockaddr* address) {
    if (address != nullptr && address->sa_family == AF_INET) {
        return ntohs(reinterpret_cast<const sockaddr_in*>(address)->sin_port);
    }
    if (address != nullptr && address->sa_family == AF_INET6) {
        return ntohs(reinterpret_cast<const sockaddr_in6*>(address)->sin6_port);
    }
    return 0;
}

const sockaddr* ClientAddress(MHD_Connection* connection) {
    const auto* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    return info != nullptr ? info->client_addr : nullptr;
}

// The message goes into the JSON as it is, so it must hold no quote, backslash or control
// character.
void SendError(httplib::Response& response, int status, const std::string& message) {
    response.status = status;
    response.set_content("{\"error\":\"" + message + "\"}", "application/json");
}

void BodyTooLarge(httplib::Response& response, std::size_t limit) {
    SendError(response, 413, "the body is larger than " + std::to_string(limit) + " bytes");
}

// Two lengths, or a length beside chunks, are read one way here and another by a proxy in front:
// the way one request is smuggled inside another.
bool HasAmbiguousLength(const httplib::Request& request) {
    // The headers are a multimap, so a repeated header counts once for each time it was sent.
    const auto lengths = request.headers.count("Content-Length");
    return lengths > 1 || (lengths == 1 && request.has_header("Transfer-Encoding"));
}

// The listening socket, made here so that a port in use is refused with its reason: the library
// would report only that it failed.
int Listen(const std::string& host, int port) {
    const std::string address = host + ":" + std::to_string(port);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICHOST | AI_PASSIVE;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 ||
        found == nullptr) {
        throw std::runtime_error("cannot listen on " + address + ": not a numeric address");
    }
    // SOCK_CLOEXEC keeps programs started by this process from inheriting the port.
    const int socket = ::socket(found->ai_family, found->ai_socktype | SOCK_CLOEXEC, 0);
    int failure = errno;
    bool listening = false;
    if (socket >= 0) {
        // SO_REUSEADDR only: a restart may bind while old connections linger, but a second
        // server on a port in use fails to bind instead of taking half of the connections.
        int yes = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        // listen is tried only after bind succeeded, so errno belongs to whichever of them failed.
        listening = ::bind(socket, found->ai_addr, found->ai_addrlen) == 0 &&
                    ::listen(socket, SOMAXCONN) == 0;
        // Saved at once, because freeing the address list or closing the socket may change errno.
        failure = errno;
    }
    ::freeaddrinfo(found);
    if (listening) {
        return socket;
    }
    if (socket >= 0) {
        ::close(socket);
    }
    if (failure == EADDRINUSE) {
        throw std::runtime_error("cannot listen on " + address +
                                 ": the port is already in use (is another backend running?)");
    }
    throw std::runtime_error("cannot listen on " + address + ": " + std::strerror(failure));
}

// Asks the socket itself, since with port 0 the system has chosen the number.
int BoundPort(int socket) {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    return ClientPort(reinterpret_cast<const sockaddr*>(&address));
}

// A declared Content-Length; the library has refused malformed ones (400) before any handler.
std::size_t DeclaredLength(const httplib::Request& request) {
    // Without the header the text is empty and the length stays 0. A chunked body thus passes the
    // check in Screen and is measured in Serve as it arrives.
    const std::string text = request.get_header_value("Content-Length");
    std::size_t length = 0;
    std::from_chars(text.data(), text.data() + text.size(), length);
    return length;
}

}  // namespace

// One request from its first line to its end.
struct HttpServer::Exchange {
    Request request;
    Response response;
    // Points into routes_, so no route may be added while requests are served. Null until Screen
    // finds a match.
    const Route* route = nullptr;
    bool screened = false;
    bool answered = false;  // from the headers: nothing more is read
    bool tooLarge = false;
};

// The library calls Begin at the request line, Serve once with the headers, again for each piece
// of the body and once more at its end, and finally End. The exchange travels between these calls
// through the context pointer.
struct HttpServer::Callbacks {
    static HttpServer& Server(void* self) { return *static_cast<HttpServer*>(self); }

    // The request line has arrived: the exchange starts with the target as it was sent.
    static void* Begin(void*, const char* target, MHD_Connection*) {
        auto exchange = std::make_unique<Exchange>();
        auto& request = exchange->request;
        request.target = target;
        const auto query = request.target.find('?');
        // The query is cut off before decoding, so an encoded question mark stays in the path:
        // "/a%3Fb?x=1" gives the path "/a?b" and the parameter x=1.
        request.path = httplib::detail::decode_url(request.target.substr(0, query), false);
        if (query != std::string::npos) {
            httplib::detail::parse_query_text(request.target.substr(query + 1), request.params);
        }
        // The library holds the pointer from here on; End takes it back and deletes it.
        return exchange.release();
    }

    static MHD_Result Serve(void* self, MHD_Connection* connection, const char*, const char* method,
                            const char*, const char* upload, std::size_t* uploadSize,
                            void** context) {
        auto* exchange = static_cast<Exchange*>(*context);
        if (exchange == nullptr) {
            return MHD_NO;
        }
        // The response is queued already; a piece that still arrives is marked as taken and
        // dropped.
        if (exchange->answered) {
            *uploadSize = 0;
            return MHD_YES;
        }
        auto& server = Server(self);
        // The first call brings the headers without any body. If Screen returns true, going back
        // without a response tells the library to read on.
        if (!exchange->screened) {
            exchange->screened = true;
            exchange->request.method = method;
            if (server.Screen(connection, *exchange)) {
                return MHD_YES;
            }
            // Answered from the headers: whatever else comes is not read.
            exchange->answered = true;
            server.ledger_.RequestRead(connection);
            return ToResult(server.Answer(connection, *exchange));
        }
        if (*uploadSize > 0) {
            auto& body = exchange->request.body;
            // Past the limit the rest is read and dropped: the library cannot answer in the
            // middle of a body, and a sender that never ends is cut at the read deadline.
            if (!exchange->tooLarge && *uploadSize > exchange->route->largestBody - body.size()) {
                // With a limit of 100 and 90 bytes held, a piece of 20 exceeds the 10 left. The
                // held body never passes the limit, so the subtraction cannot wrap.
                exchange->tooLarge = true;
                body = std::string();
            }
            if (!exchange->tooLarge) {
                body.append(upload, *uploadSize);
            }
            *uploadSize = 0;
            // The size set to zero says the whole piece was used; a remainder would be offered
            // again.
            return MHD_YES;
        }
        // A call with no data after the headers means the body is complete. The ledger is told
        // before the handler runs, because the read deadline covers the sending of the request and
        // not the work on it.
        server.ledger_.RequestRead(connection);
        if (exchange->tooLarge) {
            BodyTooLarge(exchange->response, exchange->route->largestBody);
        } else {
            server.RunHandler(*exchange);
        }
        return ToResult(server.Answer(connection, *exchange));
    }

    // Called however the request ended, also when the client broke off, so this is where the
    // exchange is freed.
    static void End(void*, MHD_Connection*, void** context, MHD_RequestTerminationCode) {
        delete static_cast<Exchange*>(*context);
        *context = nullptr;
    }

    // Runs when a connection opens and when it closes. The address and port are recorded at
    // opening so that CutLateRequests can later check whom a socket leads to.
    static void Note(void* self, MHD_Connection* connection, void**,
                     MHD_ConnectionNotificationCode what) {
        auto& ledger = Server(self).ledger_;
        if (what == MHD_CONNECTION_NOTIFY_CLOSED) {
            ledger.Closed(connection);
            return;
        }
        const auto* socket = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
        const sockaddr* client = ClientAddress(connection);
        ledger.Opened(connection, socket != nullptr ? socket->connect_fd : -1, AddressText(client),
                      ClientPort(client), Clock::now());
    }

    static MHD_Result Header(void* headers, MHD_ValueKind, const char* name, const char* value) {
        // emplace keeps repeated headers side by side, which HasAmbiguousLength depends on.
        static_cast<httplib::Headers*>(headers)->emplace(name, value != nullptr ? value : "");
        return MHD_YES;
    }

    static MHD_Result ToResult(bool yes) { return yes ? MHD_YES : MHD_NO; }
};

HttpServer::HttpServer(HttpServerLimits limits)
    : limits_(limits), ledger_(limits.requestReadTime) {}

HttpServer::~HttpServer() {
    // The sweeper must be joined before its std::thread is destroyed, or the program would
    // terminate.
    Stop();
}

// The server's threads read the routes without a lock, so they have to be registered before Start.
// A malformed pattern throws std::regex_error here, not at the first request.
void HttpServer::Get(const std::string& pattern, Handler handler) {
    routes_.push_back({"GET", std::regex(pattern), kNoBody, std::move(handler)});
}

// A largestBody of 0 equals kNoBody: the handler then runs from the headers alone.
void HttpServer::Post(const std::string& pattern, std::size_t largestBody, Handler handler) {
    routes_.push_back({"POST", std::regex(pattern), largestBody, std::move(handler)});
}

// Returns true only when a body is still to be read. The gate comes before the route search, so a
// request it answers does not reveal whether its path is served.
bool HttpServer::Screen(MHD_Connection* connection, Exchange& exchange) {
    auto& request = exchange.request;
    auto& response = exchange.response;
    MHD_get_connection_values(connection, MHD_HEADER_KIND, &Callbacks::Header, &request.headers);
    const sockaddr* client = ClientAddress(connection);
    request.remote_addr = AddressText(client);
    request.remote_port = ClientPort(client);

    if (request.headers.size() > limits_.mostHeaders) {
        SendError(response, 431, "more than " + std::to_string(limits_.mostHeaders) + " headers");
        return false;
    }
    if (HasAmbiguousLength(request)) {
        SendError(response, 400, "the body's length is given more than once");
        return false;
    }
    // With the default of 128, a count of 129 gets this answer; the library itself turns
    // connections away only past 256.
    if (ledger_.OpenFrom(request.remote_addr) > limits_.connectionsPerAddress) {
        SendError(response, 429, "too many connections from this address");
        return false;
    }
    // Handled means that the gate has filled the response itself. With no gate set, every request
    // goes on.
    if (gate_ && gate_(request, response) == GateResult::Handled) {
        return false;
    }
    // HEAD runs the GET handler and the library leaves the body out of the answer. request.method
    // stays HEAD for the handler and the logger.
    const std::string routeMethod = request.method == "HEAD" ? "GET" : request.method;
    // Routes are tried in the order they were added. The matches refer into request.path, so the
    // path must not change after this.
    for (const auto& route : routes_) {
        if (route.method == routeMethod &&
            std::regex_match(request.path, request.matches, route.pattern)) {
            exchange.route = &route;
            break;
        }
    }
    if (exchange.route == nullptr) {
        SendError(response, 404, "nothing is served here");
        return false;
    }
    // The handler has filled the response when this returns false, and Serve queues it like a
    // refusal.
    if (exchange.route->largestBody == kNoBody) {
        RunHandler(exchange);
        return false;
    }
    // Serve only collects the raw bytes; nothing in this class would split them into parts.
    if (request.get_header_value("Content-Type").rfind("multipart/", 0) == 0) {
        SendError(response, 415, "multipart bodies are not accepted");
        return false;
    }
    // Refuses on the announced length before any of the body is collected. A length equal to the
    // limit passes.
    if (DeclaredLength(request) > exchange.route->largestBody) {
        SendError(
            response, 413,
            "the body is larger than " + std::to_string(exchange.route->largestBody) + " bytes");
        return false;
    }
    return true;
}

// The callers are entered from the library's C code, which an exception must not cross, so
// whatever the handler throws is caught here.
void HttpServer::RunHandler(Exchange& exchange) {
    try {
        exchange.route->handler(exchange.request, exchange.response);
    } catch (...) {
        // Drops what the handler had filled in before it threw, so that no half-made answer is
        // sent.
        exchange.response = Response();
        if (onException_) {
            onException_(exchange.request, exchange.response, std::current_exception());
        } else {
            SendError(exchange.response, 500, "internal error");
        }
    }
}

bool HttpServer::Answer(MHD_Connection* connection, Exchange& exchange) {
    auto& response = exchange.response;
    // A handler that sets no status leaves cpp-httplib's initial value, which is below 100. It is
    // settled before logging so that the log shows the status sent.
    if (response.status < 100) {
        response.status = 200;
    }
    if (logger_) {
        logger_(exchange.request, response);
    }
    // The library copies the body, because sending may go on after the exchange's own string has
    // changed or gone.
    MHD_Response* answer = MHD_create_response_from_buffer(
        response.body.size(), response.body.data(), MHD_RESPMEM_MUST_COPY);
    if (answer == nullptr) {
        return false;
    }
    for (const auto& [name, value] : response.headers) {
        MHD_add_response_header(answer, name.c_str(), value.c_str());
    }
    MHD_add_response_header(answer, MHD_HTTP_HEADER_CONNECTION, "close");
    const MHD_Result queued =
        MHD_queue_response(connection, static_cast<unsigned>(response.status), answer);
    // Gives up this function's reference; a queued response is kept by the library until it has
    // been sent.
    MHD_destroy_response(answer);
    return queued == MHD_YES;
}

int HttpServer::Start(const std::string& host, int port) {
    if (daemon_ != nullptr) {
        throw std::logic_error("the server has started already");
    }
    const int socket = Listen(host, port);
    // Twice the limit leaves room for connections above it to be accepted and told 429 instead of
    // just being dropped.
    const auto perAddress = static_cast<unsigned>(2 * limits_.connectionsPerAddress);
    // The library keeps this pointer for its callbacks, so the object must stay in place until
    // Stop. Handlers run on a pool of threads, so several may run at once and must guard what they
    // share.
    daemon_ = MHD_start_daemon(
        MHD_USE_EPOLL_INTERNAL_THREAD, 0, nullptr, nullptr, &Callbacks::Serve, this,
        MHD_OPTION_LISTEN_SOCKET, socket, MHD_OPTION_THREAD_POOL_SIZE,
        static_cast<unsigned>(limits_.threads), MHD_OPTION_CONNECTION_MEMORY_LIMIT,
        limits_.connectionMemory, MHD_OPTION_CONNECTION_LIMIT,
        static_cast<unsigned>(limits_.connections), MHD_OPTION_PER_IP_CONNECTION_LIMIT, perAddress,
        MHD_OPTION_CONNECTION_TIMEOUT, static_cast<unsigned>(limits_.idleTime.count()),
        MHD_OPTION_URI_LOG_CALLBACK, &Callbacks::Begin, this, MHD_OPTION_NOTIFY_COMPLETED,
        &Callbacks::End, this, MHD_OPTION_NOTIFY_CONNECTION, &Callbacks::Note, this,
        MHD_OPTION_END);
    if (daemon_ == nullptr) {
        ::close(socket);
        throw std::runtime_error("cannot serve on " + host + ":" + std::to_string(port));
    }
    // Cleared for a start after an earlier Stop; otherwise the new sweeper would end at once. No
    // sweeper is running here, so no lock is needed.
    stopping_ = false;
    sweeper_ = std::thread([this] { CutLateRequests(); });
    return BoundPort(socket);
}

void HttpServer::Stop() {
    // Makes a second Stop, or one without a Start, do nothing; the destructor relies on it.
    if (daemon_ == nullptr) {
        return;
    }
    {
        // Set under the mutex so that the change cannot fall between the sweeper's test and its
        // wait, where the wake-up would be lost.
        std::lock_guard lock(sweeperMutex_);
        stopping_ = true;
    }
    sweeperWake_.notify_all();
    // The sweeper ends first, since it acts on sockets that the library closes while stopping.
    sweeper_.join();
    // Returns once the library's threads have ended, so no callback uses this object afterwards.
    MHD_stop_daemon(daemon_);
    daemon_ = nullptr;
}

// The default read time of 10000 ms gives 2000 ms, cut to the upper bound of 1 second; 500 ms
// would give 100 ms. The lower bound of 10 ms keeps a very short read time from making the loop
// spin.
void HttpServer::CutLateRequests() {
    // Often enough that a late request is cut within a fifth of its read time.
    const auto every = std::clamp<std::chrono::milliseconds>(
        limits_.requestReadTime / 5, std::chrono::milliseconds(10), std::chrono::seconds(1));
    std::unique_lock lock(sweeperMutex_);
    // Returns false when the interval has passed, which leads to a sweep, and true as soon as Stop
    // has set the flag, which ends the loop.
    while (!sweeperWake_.wait_for(lock, every, [this] { return stopping_; })) {
        // Shutting the socket down makes the library see the end of the connection and close
        // it as its own. Only while the socket still leads to the client of that connection:
        // should the library close a socket before it says so, its number may be another's.
        ledger_.CutOverdue(Clock::now(), [](int socket, const std::string& address, int port) {
            // Large enough for an address of either family.
            sockaddr_storage peer{};
            socklen_t length = sizeof(peer);
            const auto* client = reinterpret_cast<const sockaddr*>(&peer);
            // The call fails once the socket is no longer connected, and then nothing is shut
            // down.
            if (::getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &length) == 0 &&
                AddressText(client) == address && ClientPort(client) == port) {
                ::shutdown(socket, SHUT_RDWR);
            }
        });
    }
}

}  // namespace shoal::backend

#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <string>

namespace shoal::backend {

struct HttpServerLimits {
    // From the accept of the connection to the last byte of the request: a client that trickles its
    // request byte by byte is cut off here instead of holding a worker for as long as it likes.
    std::chrono::milliseconds requestReadTime{10000};
    // How long one write of the answer may wait for the client to take bytes.
    std::chrono::milliseconds answerWriteWait{5000};
    std::size_t workers = 32;
};

// The HTTP server of the development backend. Unlike the library's defaults:
// - a port that something already listens on is refused (the library would share it through
//   SO_REUSEPORT, splitting the traffic between two servers);
// - each request has a total read deadline counted from its accept, not only a wait per read;
// - one request per connection.
class BoundedHttpServer : public httplib::Server {
  public:
    explicit BoundedHttpServer(HttpServerLimits limits);

    // Binds and returns the port; throws std::runtime_error naming the address, and saying so
    // plainly when the port is taken. Port 0 picks a free one.
    int Bind(const std::string& host, int port);

  private:
    bool process_and_close_socket(socket_t socket) override;

    HttpServerLimits limits_;
};

}  // namespace shoal::backend

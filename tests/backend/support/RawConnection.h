#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace shoal::testing {

// A bare TCP connection to a loopback port, for requests no well-behaved HTTP client would send:
// chunked bodies, bytes trickled one at a time, hand-written cookies.
class RawConnection {
  public:
    explicit RawConnection(int port);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    // False once the server has closed or reset the connection.
    bool Send(std::string_view bytes);
    // Tells the server that nothing more will come.
    void FinishSending();
    // Everything the server sends until it closes the connection or `limit` passes.
    std::string ReceiveUntilClosed(std::chrono::milliseconds limit = std::chrono::seconds(5));
    // True when the server has closed the connection (answered or not) within `wait`.
    bool ClosedByServer(std::chrono::milliseconds wait);

  private:
    // True when the server closed the connection before `limit` passed.
    bool ReadUntilClosed(std::chrono::milliseconds limit, std::string& received);

    int socket_ = -1;
};

// One request on a fresh connection, sent in full; the whole answer, status line first.
std::string Exchange(int port, std::string_view request);

}  // namespace shoal::testing

#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace shoal::testing {

// A bare TCP connection to a loopback port, for requests no well-behaved HTTP client would send:
// chunked bodies, bytes trickled one at a time, hand-written cookies.
class RawConnection {
  public:
    // `from`: the loopback address the connection comes from (any of 127.0.0.0/8).
    explicit RawConnection(int port, const char* from = "127.0.0.1");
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

// An answer split into its status, head and body.
struct RawAnswer {
    int status = 0;
    std::string head;
    std::string body;

    // The value of the first header of that name, empty when there is none.
    std::string Header(const std::string& name) const;
    bool HasHeader(const std::string& name) const;
};

RawAnswer SplitAnswer(const std::string& raw);

// A hand-written request to the backend on loopback: extra headers are whole lines ending in
// "\r\n"; a body is sent with its length.
RawAnswer Request(int port, const std::string& method, const std::string& target,
                  const std::string& extraHeaders = "", const std::string& body = "",
                  const std::string& host = "127.0.0.1");

}  // namespace shoal::testing

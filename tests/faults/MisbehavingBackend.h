/*
 * Runs a small TCP server inside the test process that spoils its answers in the one way chosen at
 * construction. The constructor gets a port from the system and, unless connections are to be
 * refused, starts an acceptor thread, which in turn starts a thread per connection. The threads
 * share one atomic flag: the destructor raises it, the waits notice it and end early, and the
 * destructor then joins the acceptor, which has joined the connection threads before it returns.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace shoal::faults {

// A backend on a loopback port that answers every request in one wrong way. Each connection is
// served on its own thread, so a slow answer to one request does not hold up the others.
class MisbehavingBackend {
  public:
    enum class Fault {
        Down,  // nothing listens on the port
        Slow,  // answers nothing for longer than the client's time-out
        Status500,
        Status413,
        Status429,
        Garbage,        // 200 with a body that is not JSON
        CloseMidBody,   // promises a body and closes after a few bytes
        Trickle,        // one byte a second
        ManyMegabytes,  // 200 with a 64 MiB document
    };

    explicit MisbehavingBackend(Fault fault) : fault_(fault) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port is left at zero, so the system picks a free one; getsockname below reads back
        // which, for Url().
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        if (fault_ == Fault::Down) {
            // The port stays taken but nothing listens: connections are refused.
            return;
        }
        ::listen(listener_, 64);
        acceptor_ = std::thread([this] { Accept(); });
    }

    ~MisbehavingBackend() {
        // The order matters: the flag goes up first so the loops can end, and the descriptor is
        // closed only after the join, because the acceptor still polls it until then.
        stopping_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        // With Down no acceptor was started, and joining an empty thread throws.
        if (acceptor_.joinable()) {
            acceptor_.join();
        }
        ::close(listener_);
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  private:
    void Accept() {
        while (!stopping_) {
            // The 100 ms limit brings the loop back to the flag even when no client comes.
            pollfd ready{listener_, POLLIN, 0};
            if (::poll(&ready, 1, 100) <= 0) {
                continue;
            }
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) {
                continue;
            }
            connections_.emplace_back([this, client] { Serve(client); });
        }
        // Joined here rather than in the destructor, so this thread alone touches the vector and
        // it needs no lock.
        for (auto& connection : connections_) {
            connection.join();
        }
    }

    void Serve(int client) {
        // The request is read once and its content ignored: the fault alone decides the answer,
        // whatever was asked.
        char request[65536];
        (void)::recv(client, request, sizeof request, 0);
        switch (fault_) {
            case Fault::Down:
                break;
            case Fault::Slow:
                Pause(std::chrono::seconds(8));
                break;
            case Fault::Status500:
                Send(client, Answer("500 Internal Server Error", "{\"error\":\"boom\"}"));
                break;
            case Fault::Status413:
                Send(client, Answer("413 Payload Too Large", "{\"error\":\"too large\"}"));
                break;
            case Fault::Status429:
                Send(client, Answer("429 Too Many Requests", "{\"error\":\"slow down\"}"));
                break;
            case Fault::Garbage:
                Send(client, Answer("200 OK", "\x01\xff{not json at all]]"));
                break;
            case Fault::CloseMidBody:
                // 16 bytes of the promised 5000, then the close below.
                Send(client, "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n{\"version\": \"mid");
                break;
            case Fault::Trickle:
                Send(client, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n");
                // At most 8 of the promised 100 bytes go out, over about eight seconds; stopping
                // ends the loop sooner.
                for (int i = 0; i < 8 && !stopping_; ++i) {
                    Send(client, "{");
                    Pause(std::chrono::seconds(1));
                }
                break;
            case Fault::ManyMegabytes:
                Send(client, Answer("200 OK", "{\"version\": \"huge\", \"pad\": \"" +
                                                  std::string(64u << 20, 'x') + "\"}"));
                break;
        }
        ::close(client);
    }

    // Sleeps in slices of 20 ms, so a destructor waiting on an eight-second answer is not held up
    // for the rest of it.
    void Pause(std::chrono::milliseconds wait) const {
        const auto until = std::chrono::steady_clock::now() + wait;
        while (!stopping_ && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    static std::string Answer(const std::string& status, const std::string& body) {
        return "HTTP/1.1 " + status + "\r\nContent-Type: application/json\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }

    static void Send(int client, const std::string& bytes) {
        for (std::size_t sent = 0; sent < bytes.size();) {
            // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a client
            // that has hung up into an error return; otherwise SIGPIPE would by default end the
            // whole test process.
            const auto n = ::send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                return;
            }
            sent += static_cast<std::size_t>(n);
        }
    }

    const Fault fault_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptor_;
    std::vector<std::thread> connections_;  // the acceptor's own
};

}  // namespace shoal::faults

#include "backend/BoundedHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <functional>
#include <stdexcept>

namespace shoal::backend {
namespace {

using Clock = std::chrono::steady_clock;

// Waits for `events` on the socket for at most `wait`; false on a timeout or an error.
bool WaitFor(int socket, short events, std::chrono::milliseconds wait) {
    pollfd watched{socket, events, 0};
    int ready = 0;
    do {
        ready = ::poll(&watched, 1, static_cast<int>(std::max<std::int64_t>(wait.count(), 0)));
    } while (ready < 0 && errno == EINTR);
    return ready > 0 && (watched.revents & (events | POLLHUP | POLLERR)) != 0;
}

void DescribeAddress(const sockaddr_storage& address, std::string& ip, int& port) {
    std::array<char, INET6_ADDRSTRLEN> text{};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        ::inet_ntop(AF_INET, &v4.sin_addr, text.data(), text.size());
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        ::inet_ntop(AF_INET6, &v6.sin6_addr, text.data(), text.size());
        port = ntohs(v6.sin6_port);
    }
    ip = text.data();
}

// A connection whose reads all end at one deadline. The library's own stream waits a fixed time
// per read, so a client sending a byte now and then keeps a worker for good.
class DeadlineSocketStream final : public httplib::Stream {
  public:
    DeadlineSocketStream(int socket, Clock::time_point readDeadline,
                         std::chrono::milliseconds writeWait)
        : socket_(socket), readDeadline_(readDeadline), writeWait_(writeWait) {}

    bool is_readable() const override {
        return next_ < filled_ || WaitFor(socket_, POLLIN, TimeLeft());
    }

    bool is_writable() const override { return WaitFor(socket_, POLLOUT, writeWait_); }

    ssize_t read(char* bytes, size_t size) override {
        if (next_ == filled_) {
            if (!WaitFor(socket_, POLLIN, TimeLeft())) {
                return -1;
            }
            ssize_t received = 0;
            do {
                received = ::recv(socket_, buffer_.data(), buffer_.size(), 0);
            } while (received < 0 && errno == EINTR);
            if (received <= 0) {
                return received;
            }
            next_ = 0;
            filled_ = static_cast<std::size_t>(received);
        }
        const std::size_t taken = std::min(size, filled_ - next_);
        std::memcpy(bytes, buffer_.data() + next_, taken);
        next_ += taken;
        return static_cast<ssize_t>(taken);
    }

    ssize_t write(const char* bytes, size_t size) override {
        if (!is_writable()) {
            return -1;
        }
        ssize_t sent = 0;
        do {
            sent = ::send(socket_, bytes, size, MSG_NOSIGNAL);
        } while (sent < 0 && errno == EINTR);
        return sent;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof(address);
        if (::getpeername(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            DescribeAddress(address, ip, port);
        }
    }

    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof(address);
        if (::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            DescribeAddress(address, ip, port);
        }
    }

    socket_t socket() const override { return socket_; }

  private:
    std::chrono::milliseconds TimeLeft() const {
        return std::chrono::ceil<std::chrono::milliseconds>(readDeadline_ - Clock::now());
    }

    int socket_;
    Clock::time_point readDeadline_;
    std::chrono::milliseconds writeWait_;
    std::array<char, 4096> buffer_{};
    std::size_t next_ = 0;
    std::size_t filled_ = 0;
};

// When the connection that the current worker serves was accepted. Connections may wait in the
// queue while trickling clients hold every worker; counting their read time from the accept
// means the waiting ones do not each get a full deadline of their own afterwards.
thread_local Clock::time_point acceptedAt;

// The library's thread pool, with each job stamped with the moment its connection was accepted
// (the accepting thread queues it right after the accept).
class AcceptStampingPool final : public httplib::TaskQueue {
  public:
    explicit AcceptStampingPool(std::size_t workers) : pool_(workers) {}

    void enqueue(std::function<void()> job) override {
        pool_.enqueue([job = std::move(job), accepted = Clock::now()] {
            acceptedAt = accepted;
            job();
        });
    }
    void shutdown() override { pool_.shutdown(); }

  private:
    httplib::ThreadPool pool_;
};

}  // namespace

BoundedHttpServer::BoundedHttpServer(HttpServerLimits limits) : limits_(limits) {
    // SO_REUSEADDR only: a restart may bind while old connections linger, but a second server
    // on a port in use fails to bind instead of taking half of the connections.
    set_socket_options([](socket_t socket) {
        int yes = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    const std::size_t workers = limits_.workers;
    new_task_queue = [workers] { return new AcceptStampingPool(workers); };
}

int BoundedHttpServer::Bind(const std::string& host, int port) {
    errno = 0;
    const int bound = port == 0 ? bind_to_any_port(host) : (bind_to_port(host, port) ? port : -1);
    if (bound > 0) {
        return bound;
    }
    const int failure = errno;
    const std::string address = host + ":" + std::to_string(port);
    if (failure == EADDRINUSE) {
        throw std::runtime_error("cannot listen on " + address +
                                 ": the port is already in use (is another backend running?)");
    }
    throw std::runtime_error("cannot listen on " + address +
                             (failure != 0 ? ": " + std::string(std::strerror(failure)) : ""));
}

bool BoundedHttpServer::process_and_close_socket(socket_t socket) {
    bool served = false;
    {
        DeadlineSocketStream stream(socket, acceptedAt + limits_.requestReadTime,
                                    limits_.answerWriteWait);
        // One request per connection: a stop then never waits for idle keep-alive connections.
        bool closed = false;
        served = process_request(stream, true, closed, nullptr);
    }
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
    return served;
}

}  // namespace shoal::backend
